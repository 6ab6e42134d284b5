// Numbers with standard uncertainty: 1.234(5) is 1.234 with su 0.005.
#pragma once

#include <optional>
#include <string_view>

namespace cifreader {

struct NumberWithSu {
  float value = 0.0f;
  /// -1 when the number carries no su.
  float su = -1.0f;
};

/// The text read as digits with at most one point, a sign, an exponent introduced by a sign
/// after the digits (1.5-3 is 0.0015), and an su in parentheses in units of the last decimal
/// place; that exponent is limited to +-21. After at least one digit (and the point) an exponent
/// may stand as "e" or "E", an optional sign and digits, from -38 to 38, the su only after it:
/// value and su are formed from the digits as without it, then each multiplied by the float
/// nearest to 10^e (divided by the one nearest to 10^-e for e < 0). Nothing when the text is not
/// such a number (other letters, two points, a result beyond the floats). A lone ".", "+" or "-"
/// reads as 0.
/// Sets `number` and returns true for such a text; returns false, `number` as it may be left, otherwise.
bool read_general_number(std::string_view text, NumberWithSu& number);

/// The common form read at once: an optional sign, up to nine digits with at most one point among
/// them, and at the end an su of up to seven digits in parentheses. Exactly what
/// read_general_number gives for such a text; false for any other text.
bool read_plain_number(std::string_view text, NumberWithSu& number);

/// The number of the text, as read_general_number reads it; the common form by the fast path.
inline bool read_number(std::string_view text, NumberWithSu& number) {
  return read_plain_number(text, number) || read_general_number(text, number);
}

/// The same, with the number as the result.
inline std::optional<NumberWithSu> parse_number(std::string_view text) {
  NumberWithSu number;
  if (!read_number(text, number)) return std::nullopt;
  return number;
}

}  // namespace cifreader
