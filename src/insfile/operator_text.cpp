// Operator row text: translation fraction, sign pieces, magnitudes and letters.
#include "insfile/operator_text.h"

#include <array>
#include <cmath>

#include "text/exact_decimal.h"
#include "text/fields.h"

namespace insfile {

namespace {

constexpr float tolerance = 1e-10f;
constexpr float twelfths = 12.0f;
constexpr float rounding_offset = 0.5f;
constexpr std::array<int, 5> divisors = {6, 4, 3, 2, 1};
constexpr std::string_view letters = "XYZ";

// Adds 1 while t is negative. The steps down to the last are exact, so they are taken at once;
// below -2^23 every float is a whole number and the steps would end at 0 (or stall, far out).
float normalised_translation(float t) {
  if (!(t < 0.0f)) return t;
  if (t < -8388608.0f) return 0.0f;
  if (t <= -1.0f) t += std::ceil(-t) - 1.0f;
  return t + 1.0f;
}

std::string right_aligned(std::string text, std::size_t columns) {
  if (text.size() < columns) text.insert(0, columns - text.size(), ' ');
  return text;
}

// The whole number n (held exactly in a double) in decimal digits.
std::string whole_number_text(double n) {
  char buffer[64];
  const auto result = text::fixed_to_chars(buffer, buffer + sizeof buffer, n, 0);
  return std::string(buffer, result.ptr);
}

std::string translation_fraction(float t) {
  // Truncation of t x 12 + 0.5, done in float; a float this large is already whole.
  const float scaled = t * twelfths + rounding_offset;
  if (!std::isfinite(scaled)) return "**/12";
  const double n = std::trunc(static_cast<double>(scaled));
  int divisor = 1;
  for (const int d : divisors) {
    if (std::fmod(n, static_cast<double>(d)) == 0.0) {
      divisor = d;
      break;
    }
  }
  return right_aligned(whole_number_text(n / divisor), 2) + "/" + std::to_string(12 / divisor);
}

std::string magnitude_text(float magnitude) {
  if (!std::isfinite(magnitude)) return "***";
  return right_aligned(text::decimal_text(magnitude, 1), 3);
}

}  // namespace

void format_operator_row(std::string& text, float cx, float cy, float cz, float t) {
  t = normalised_translation(t);
  if (std::fabs(t) > tolerance) text += translation_fraction(t);
  const std::array<float, 3> coefficients = {cx, cy, cz};
  for (std::size_t k = 0; k < 3; ++k) {
    const float c = coefficients[k];
    if (!(std::fabs(c) > tolerance)) continue;
    text += c > 0.0f ? " + " : " - ";
    const float magnitude = std::fabs(c);
    if (std::fabs(magnitude - 1.0f) > tolerance) text += magnitude_text(magnitude);
    text += letters[k];
  }
}

}  // namespace insfile
