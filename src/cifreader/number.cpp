// Numbers with standard uncertainty: 1.234(5) is 1.234 with su 0.005.
#include "cifreader/number.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace cifreader {

namespace {

/// The exact powers of ten 10^0 to 10^21 (all exact in double).
constexpr std::array<double, 22> powers_of_ten = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                                                  1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21};
constexpr int exponent_limit = 21;
// The mantissa takes no more digits once it holds this many; later integer digits raise the scale
// instead, later fraction digits are dropped. Long mantissas so keep float precision, never overflow.
constexpr std::int64_t mantissa_limit = 100000000000000000;  // 10^17
// The exponent is limited to +-21 in the end; beyond this its further digits cannot matter.
constexpr int exponent_cap = 1000000;

int clamped_exponent(int e) { return e < -exponent_limit ? -exponent_limit : e > exponent_limit ? exponent_limit : e; }

/// 10^k and 1 / 10^k as floats, formed once: the same values the division would give each time.
constexpr std::array<float, exponent_limit + 1> float_powers = [] {
  std::array<float, exponent_limit + 1> table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = static_cast<float>(powers_of_ten[k]);
  return table;
}();
constexpr std::array<float, exponent_limit + 1> float_inverse_powers = [] {
  std::array<float, exponent_limit + 1> table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = 1.0f / static_cast<float>(powers_of_ten[k]);
  return table;
}();

/// 10 to the power e as a float (1 / 10^|e| for negative e), e within the limit.
float float_power_of_ten(int e) {
  return e >= 0 ? float_powers[static_cast<std::size_t>(e)] : float_inverse_powers[static_cast<std::size_t>(-e)];
}

/// The largest exponent an "e" may carry: beyond it no float is left.
constexpr int max_letter_exponent = 38;

/// The floats nearest to 10^0 to 10^38, each rounded once from the exact value.
constexpr std::array<float, max_letter_exponent + 1> letter_powers = {
    1e0f,  1e1f,  1e2f,  1e3f,  1e4f,  1e5f,  1e6f,  1e7f,  1e8f,  1e9f,  1e10f, 1e11f, 1e12f,
    1e13f, 1e14f, 1e15f, 1e16f, 1e17f, 1e18f, 1e19f, 1e20f, 1e21f, 1e22f, 1e23f, 1e24f, 1e25f,
    1e26f, 1e27f, 1e28f, 1e29f, 1e30f, 1e31f, 1e32f, 1e33f, 1e34f, 1e35f, 1e36f, 1e37f, 1e38f};

/// Scales the value and the su by 10^e, one float step each: a product with the float nearest
/// to 10^e, or a quotient by the float nearest to 10^-e. False when either leaves the floats.
bool apply_letter_exponent(NumberWithSu& number, int e) {
  const float power = letter_powers[static_cast<std::size_t>(e < 0 ? -e : e)];
  number.value = e > 0 ? number.value * power : number.value / power;
  if (number.su >= 0.0f) number.su = e > 0 ? number.su * power : number.su / power;
  return std::isfinite(number.value) && std::isfinite(number.su);
}

enum ParseState { before, integer_part, fraction_part, exponent_part, su_part };

}  // namespace

bool read_plain_number(std::string_view text, NumberWithSu& number) {
  const char* p = text.data();
  const char* const end = p + text.size();
  int sign = 1;
  if (p < end && (*p == '-' || *p == '+')) sign = *p++ == '-' ? -1 : 1;
  std::uint64_t mantissa = 0;
  const char* const integer_start = p;
  while (p < end && static_cast<unsigned char>(*p - '0') < 10)
    mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  int digits = static_cast<int>(p - integer_start);
  int decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction_start = ++p;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    }
    decimals = static_cast<int>(p - fraction_start);
    digits += decimals;
  }
  if (digits == 0 || digits > 9) return false;
  const float scale = float_power_of_ten(-decimals);
  float su = -1.0f;
  if (p < end) {
    if (*p++ != '(') return false;
    // The su's digits are gathered as a whole number: with seven digits at most it stays below
    // 2^24, so the float it becomes is exactly what digit after digit in float arithmetic gives.
    std::uint32_t su_digits = 0;
    const char* const su_start = p;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
      su_digits = su_digits * 10 + static_cast<unsigned>(*p++ - '0');
    }
    if (p == su_start || p - su_start > 7 || p + 1 != end || *p != ')') return false;
    su = scale * static_cast<float>(su_digits);
  }
  number = NumberWithSu{static_cast<float>(static_cast<std::int32_t>(mantissa) * sign) * scale, su};
  return true;
}

bool read_general_number(std::string_view text, NumberWithSu& number) {
  float su = -1.0f;
  ParseState state = before;
  std::int64_t mantissa = 0;
  int mantissa_digits = 0;   // digits before an exponent letter
  int dropped_digits = 0;    // integer digits left out of the mantissa
  int dropped_fraction = 0;  // fraction digits left out of the mantissa
  int decimal_places = 0;
  int exponent = 0;
  int mantissa_sign = 1;
  int exponent_sign = 1;
  float su_digits = 0.0f;
  bool lettered = false;  // an exponent after "e" or "E" has been read
  int letter_exponent = 0;

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      const int d = c - '0';
      switch (state) {
        case before:
          state = integer_part;
          [[fallthrough]];
        case integer_part:
          ++mantissa_digits;
          if (mantissa < mantissa_limit) {
            mantissa = mantissa * 10 + d;
          } else {
            ++dropped_digits;
          }
          break;
        case fraction_part:
          ++mantissa_digits;
          if (mantissa < mantissa_limit) {
            ++decimal_places;
            mantissa = mantissa * 10 + d;
          } else {
            ++dropped_fraction;
          }
          break;
        case exponent_part:
          if (exponent < exponent_cap) exponent = exponent * 10 + d;
          break;
        case su_part:
          su_digits = su_digits * 10.0f + static_cast<float>(d);
          su = 1.0f;
          break;
      }
    } else if (c == '.') {
      if (state != before && state != integer_part) return false;
      state = fraction_part;
    } else if (c == '(') {
      state = su_part;
    } else if (c == '+' || c == '-' || c == ')') {
      if (lettered) {
        // After an exponent with a letter only the su may follow, and its ")" ends the number.
        if (c != ')' || state != su_part || i + 1 != text.size()) return false;
        continue;
      }
      // The sign value is 12 - k for the character's place k in "0123456789+.-()": +1, -1 and -3.
      const int f = c == '+' ? 1 : c == '-' ? -1 : -3;
      if (state == exponent_part) return false;
      if (state == before) {
        state = integer_part;
        mantissa_sign = f;
      } else {
        state = exponent_part;
        exponent_sign = f;
      }
    } else if ((c == 'e' || c == 'E') && (state == integer_part || state == fraction_part) && mantissa_digits > 0) {
      // The exponent: an optional sign and at least one digit; only an su may follow it.
      std::size_t j = i + 1;
      const bool negative = j < text.size() && text[j] == '-';
      if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
      const std::size_t first_digit = j;
      for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
        if (letter_exponent <= max_letter_exponent) letter_exponent = letter_exponent * 10 + (text[j] - '0');
      }
      if (j == first_digit || letter_exponent > max_letter_exponent) return false;
      if (negative) letter_exponent = -letter_exponent;
      if (j < text.size() && text[j] != '(') return false;
      lettered = true;
      i = j - 1;
    } else {
      return false;
    }
  }

  // The su counts in units of the last decimal place written, dropped digits included.
  const int e = clamped_exponent(exponent * exponent_sign - decimal_places + dropped_digits);
  const int su_e = clamped_exponent(exponent * exponent_sign - decimal_places - dropped_fraction);
  if (su > 0.0f) su = float_power_of_ten(su_e) * su_digits;
  const std::int64_t signed_mantissa = mantissa * mantissa_sign;
  if (mantissa <= std::numeric_limits<std::int32_t>::max()) {
    number = NumberWithSu{static_cast<float>(static_cast<std::int32_t>(signed_mantissa)) * float_power_of_ten(e), su};
  } else {
    // Beyond 32 bits the product is formed in double and rounded once, so it keeps float precision.
    const double scale =
        e >= 0 ? powers_of_ten[static_cast<std::size_t>(e)] : 1.0 / powers_of_ten[static_cast<std::size_t>(-e)];
    number = NumberWithSu{static_cast<float>(static_cast<double>(signed_mantissa) * scale), su};
  }
  if (!lettered || letter_exponent == 0) return true;
  return apply_letter_exponent(number, letter_exponent);
}

}  // namespace cifreader
