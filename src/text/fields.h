// Fixed-width numeric fields of the instruction file and the console.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

/// The float rounded to `decimals` places on its exact binary value, ties away from zero,
/// without a zero before the point when the magnitude is below 1, and without a minus sign
/// when it rounds to zero. No width: as many characters as needed.
std::string decimal_text(float value, int decimals);

/// decimal_text right-justified in `width` columns, or in full when it is wider (never
/// asterisks); `width` asterisks only for a value that is not finite.
std::string decimal_field(float value, std::size_t width, int decimals);

/// The integer right-justified in `width` columns, or in full when it is wider.
std::string integer_field(long long value, std::size_t width);

/// The first `width` characters of the text, blank-padded.
std::string text_field(std::string_view text, std::size_t width);

/// Rounds to the nearest integer, halves away from zero, in float as the rules describe.
int round_half_away(float value);

/// Room that put_decimal_text may fill: the widest text of a finite float.
inline constexpr std::size_t decimal_text_room = 256;

/// Writes decimal_text(value, decimals) at `out` (decimal_text_room characters of room) without an
/// allocation and returns its length; 0 for a value that is not finite.
std::size_t put_decimal_text(char* out, float value, int decimals);

/// Writes text_field(text, width) at `out`, exactly `width` characters; returns the position after.
char* put_text_field(char* out, std::string_view text, std::size_t width);

}  // namespace text
