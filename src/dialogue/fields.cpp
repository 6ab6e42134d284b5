// Numeric field formatting on the exact binary value of a float.
#include "dialogue/fields.h"

#include <charconv>
#include <cmath>
#include <limits>

// Turns numbers into text for fixed-width output and rounds floats to integers. decimal_text does
// the decimal rounding on a digit string, and decimal_field adds the width to its result. Numbers
// are right-justified and replaced by asterisks when too wide, whereas text is cut to its width.
// decimal_text needs `decimals` from 0 to 159, because it looks at the digit after the last one
// kept.
std::string decimal_text(float value, int decimals) {
  // A float's exact decimal expansion has at most 149 fractional digits, so 160 digits hold it
  // exactly; rounding the digit string then decides ties on the exact value.
  if (!std::isfinite(value)) return std::string(48, '*');  // overflows every field
  char buffer[400];
  const double exact = std::fabs(static_cast<double>(value));
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed, 160);
  std::string digits(buffer, result.ptr);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1);
  // The first dropped digit alone decides, since the digits are exact: 0.125 to 2 decimals keeps
  // "012", sees '5' and becomes "013", shown as .13.
  const bool round_up = fraction[static_cast<std::size_t>(decimals)] >= '5';
  fraction.resize(static_cast<std::size_t>(decimals));
  std::string kept = whole + fraction;
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    // All kept digits were nines and are now zeros, so the carry needs a new leading digit: 9.996
    // to 2 decimals goes from "999" to "1000", shown as 10.00.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  // Split by counting from the end, because the carry may have made the whole part one digit
  // longer.
  whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
  std::size_t lead = 0;
  while (lead < whole.size() && whole[lead] == '0') ++lead;
  whole.erase(0, lead);
  // Tested after rounding, so that -0.001 to 2 decimals gives .00 without a minus sign.
  const bool is_zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  std::string text;
  if (std::signbit(value) && !is_zero) text += '-';
  text += whole;
  text += '.';
  text += fraction;
  return text;
}

std::string decimal_field(float value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  std::string text = decimal_text(value, decimals);
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string integer_field(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string text_field(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

int round_half_away(float value) {
  const float rounded = std::round(value);
  // The negated comparison also catches NaN, which ends up as the largest int; converting an
  // out-of-range float to int would be undefined.
  if (!(std::fabs(rounded) < 2147483647.0f)) return rounded < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}
