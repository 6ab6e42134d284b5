// Fixed-width numeric fields of the instruction file and the console.
#pragma once

#include <string>
#include <string_view>

/// The float rounded to `decimals` places on its exact binary value, ties away from zero,
/// without a zero before the point when the magnitude is below 1, and without a minus sign
/// when it rounds to zero. No width: as many characters as needed.
std::string decimal_text(float value, int decimals);

/// decimal_text right-justified in `width` columns; `width` asterisks when it does not fit.
std::string decimal_field(float value, int width, int decimals);

/// The integer right-justified in `width` columns; `width` asterisks when it does not fit.
std::string integer_field(long long value, int width);

/// The first `width` characters of the text, blank-padded.
std::string text_field(std::string_view text, int width);

/// Rounds to the nearest integer, halves away from zero, in float as the rules describe.
int round_half_away(float value);

// The same fields written in place: each writes exactly `width` characters at `out` and returns
// the position after them. Records are built with these, without an allocation per field.
char* put_decimal_field(char* out, float value, int width, int decimals);
char* put_integer_field(char* out, long long value, int width);
char* put_text_field(char* out, std::string_view text, int width);
