// Numeric field formatting on the exact binary value of a float.
#include "text/fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "text/exact_decimal.h"

namespace text {

namespace {

/// Decomposes a finite float's magnitude as significand * 2^scale with a 24-bit significand.
void decompose(float magnitude, std::uint32_t& significand, int& scale) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude) & 0x7fffffffu;
  const auto biased = static_cast<int>(bits >> 23);
  significand = bits & 0x7fffffu;
  scale = -149;
  if (biased != 0) {
    significand |= 0x800000u;
    scale = biased - 150;
  }
}

/// Powers of ten up to the largest below 2^64.
constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps after the last one, which is never read
  }
  return powers;
}();

/// The most decimals written through a 64-bit scaled magnitude: a 24-bit significand times 10^9
/// stays below 2^54.
constexpr int most_scaled_decimals = 9;

/// |value| * 10^decimals rounded to a whole number, ties away from zero, computed exactly in 64 bits;
/// false when that does not fit (more than 9 decimals, or a magnitude of 2^33 or more).
bool scaled_magnitude(float value, int decimals, std::uint64_t& scaled) {
  if (decimals < 0 || decimals > most_scaled_decimals) return false;
  std::uint32_t significand = 0;
  int scale = 0;
  decompose(value, significand, scale);
  const std::uint64_t product = significand * powers_of_ten[static_cast<std::size_t>(decimals)];  // < 2^54
  if (scale >= 0) {
    if (scale > 9) return false;
    scaled = product << scale;  // < 2^63
    return true;
  }
  const int shift = -scale;
  if (shift >= 64) {
    scaled = 0;  // product / 2^shift < 2^-10
    return true;
  }
  scaled = product >> shift;
  const std::uint64_t remainder = product & ((std::uint64_t{1} << shift) - 1);
  if (remainder >= std::uint64_t{1} << (shift - 1)) ++scaled;  // half or more: away from zero
  return true;
}

/// Number of binary digits after the point of a finite float's exact value (0 for whole numbers).
int binary_fraction_digits(float magnitude) {
  std::uint32_t significand = 0;
  int scale = 0;
  decompose(magnitude, significand, scale);
  if (significand == 0) return 0;
  const int fraction = -(scale + std::countr_zero(significand));
  return fraction > 0 ? fraction : 0;
}

/// Number of decimal digits of `n`, 0 for 0. The binary width times log10(2) (1233 / 4096, a
/// little below it) is the digit count or one less; the power of ten tells which.
int decimal_digit_count(std::uint64_t n) {
  const int estimate = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
  return estimate + (n >= powers_of_ten[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// Scaled magnitudes below this take the five-decimal path: a whole part of at most four digits,
/// and every step in 32 bits.
constexpr std::uint64_t five_decimals_limit = 1000000000;

// Quotients for the five-decimal path as a multiplication by the divisor's reciprocal, rounded up,
// and a shift, so that they never become machine divisions (the compiler makes those where it
// takes the path for a rare one). n * m / 2^s exceeds n / d by less than 1 / d for every n below
// the bound, so the whole part is the quotient's: 3.2e-6 < 1e-5, 6.3e-6 < 1e-4, 2.3e-3 < 1e-2.
constexpr std::uint32_t quotient_by_100000(std::uint32_t n) {  // n < 10^9
  return static_cast<std::uint32_t>((std::uint64_t{n} * 2814749768u) >> 48);
}
constexpr std::uint32_t quotient_by_10000(std::uint32_t n) {  // n < 10^5
  return static_cast<std::uint32_t>((std::uint64_t{n} * 429497u) >> 32);
}
constexpr std::uint32_t quotient_by_100(std::uint32_t n) {  // n < 10^4
  return (n * 5243u) >> 19;
}

/// decimal_text with five decimals of a magnitude scaled by 10^5 below five_decimals_limit, the
/// atom records' fields: the same characters as the general digit loops, in a fixed number of steps.
std::size_t format_five_decimals(std::uint32_t scaled, bool minus, char* out) {
  const std::uint32_t whole = quotient_by_100000(scaled);
  const std::uint32_t fraction = scaled - whole * 100000;
  const std::uint32_t first = quotient_by_10000(fraction);
  const std::uint32_t last_four = fraction - first * 10000;
  const std::uint32_t third_and_fourth = quotient_by_100(last_four);
  char* p = out;
  if (minus) *p++ = '-';
  if (whole >= 100) {
    const std::uint32_t high = quotient_by_100(whole);
    const std::uint32_t low = whole - high * 100;
    if (whole >= 1000) {
      std::memcpy(p, digit_pairs + 2 * high, 2);
      p += 2;
    } else {
      *p++ = static_cast<char>('0' + high);
    }
    std::memcpy(p, digit_pairs + 2 * low, 2);
    p += 2;
  } else if (whole >= 10) {
    std::memcpy(p, digit_pairs + 2 * whole, 2);
    p += 2;
  } else if (whole != 0) {
    *p++ = static_cast<char>('0' + whole);
  }
  *p++ = '.';
  *p++ = static_cast<char>('0' + first);
  std::memcpy(p, digit_pairs + 2 * third_and_fourth, 2);
  std::memcpy(p + 2, digit_pairs + 2 * (last_four - third_and_fourth * 100), 2);
  p += 4;
  return static_cast<std::size_t>(p - out);
}

/// Writes decimal_text(value, decimals) into `out` (decimal_text_room characters); returns its length.
std::size_t format_decimal(float value, int decimals, char* out) {
  std::uint64_t scaled = 0;
  if (scaled_magnitude(value, decimals, scaled)) {
    // The usual fields: whole part (none when 0), point, the decimals. The length comes first, so
    // that the characters are made in place from the right, two digits at a time: the decimals
    // (their leading zeros too), the point, then the whole part.
    const int digit_count = decimal_digit_count(scaled);
    const bool minus = std::signbit(value) && scaled != 0;
    const std::size_t length = (minus ? 2U : 1U) + static_cast<std::size_t>(std::max(digit_count, decimals));
    char* p = out + length;
    std::uint64_t rest = scaled;
    int fraction = decimals;
    for (; fraction >= 2; fraction -= 2) {
      p -= 2;
      std::memcpy(p, digit_pairs + 2 * (rest % 100), 2);
      rest /= 100;
    }
    if (fraction == 1) {
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    *--p = '.';
    for (; rest >= 100; rest /= 100) {
      p -= 2;
      std::memcpy(p, digit_pairs + 2 * (rest % 100), 2);
    }
    if (rest >= 10) {
      std::memcpy(p - 2, digit_pairs + 2 * rest, 2);
    } else if (rest != 0) {
      p[-1] = static_cast<char>('0' + rest);
    }
    if (minus) out[0] = '-';
    return length;
  }
  const double exact = std::fabs(static_cast<double>(value));
  char digits[decimal_text_room];
  char* end = nullptr;
  if (binary_fraction_digits(value) == decimals + 1) {
    // Exactly decimals + 1 binary fraction digits means exactly that many decimal ones, the last a 5:
    // a tie. Its exact text without the 5, raised by one unit in the last place, goes away from zero.
    digits[0] = '0';  // room for a carry out of the first digit
    end = fixed_to_chars(digits + 1, digits + sizeof digits, exact, decimals + 1).ptr - 1;
    char* p = end - 1;
    for (; *p == '9' || *p == '.'; --p) {
      if (*p == '9') *p = '0';
    }
    ++*p;
    if (decimals == 0) --end;  // the point before the dropped 5
  } else {
    // Everywhere else the exact binary value is rounded correctly.
    digits[0] = '0';
    end = fixed_to_chars(digits + 1, digits + sizeof digits, exact, decimals).ptr;
  }
  const char* begin = digits + 1;
  if (digits[0] != '0') begin = digits;  // the carry added a digit
  bool is_zero = true;
  for (const char* p = begin; p != end; ++p) {
    if (*p >= '1' && *p <= '9') {
      is_zero = false;
      break;
    }
  }
  if (*begin == '0') ++begin;  // no zero before the point
  std::size_t length = 0;
  if (std::signbit(value) && !is_zero) out[length++] = '-';
  const auto size = static_cast<std::size_t>(end - begin);
  std::memcpy(out + length, begin, size);
  length += size;
  if (decimals == 0) out[length++] = '.';
  return length;
}

/// format_decimal, with the five-decimal fields made before, and without, the general routine's set-up.
std::size_t write_decimal(float value, int decimals, char* out) {
  std::uint64_t scaled = 0;
  if (decimals == 5 && scaled_magnitude(value, decimals, scaled) && scaled < five_decimals_limit) {
    return format_five_decimals(static_cast<std::uint32_t>(scaled), std::signbit(value) && scaled != 0, out);
  }
  return format_decimal(value, decimals, out);
}

}  // namespace

std::string decimal_text(float value, int decimals) {
  if (!std::isfinite(value)) return std::string(48, '*');  // overflows every field
  char buffer[decimal_text_room];
  return std::string(buffer, write_decimal(value, decimals, buffer));
}

std::size_t put_decimal_text(char* out, float value, int decimals) {
  if (!std::isfinite(value)) return 0;
  return write_decimal(value, decimals, out);
}

char* put_text_field(char* out, std::string_view text, std::size_t width) {
  const std::size_t kept = std::min(width, text.size());
  std::memcpy(out, text.data(), kept);
  std::memset(out + kept, ' ', width - kept);
  return out + width;
}

namespace {

/// The text right-justified in `width` columns, or in full when it is wider.
std::string right_justified(std::string_view text, std::size_t width) {
  std::string field(width > text.size() ? width - text.size() : 0, ' ');
  return field.append(text);
}

}  // namespace

std::string decimal_field(float value, std::size_t width, int decimals) {
  if (!std::isfinite(value)) return std::string(width, '*');  // no digits to show
  char buffer[decimal_text_room];
  return right_justified(std::string_view(buffer, put_decimal_text(buffer, value, decimals)), width);
}

std::string integer_field(long long value, std::size_t width) {
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return right_justified(std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
}

std::string text_field(std::string_view text, std::size_t width) {
  std::string field(width, ' ');
  put_text_field(field.data(), text, width);
  return field;
}

int round_half_away(float value) {
  const float rounded = std::round(value);
  if (!(std::fabs(rounded) < 2147483647.0f))
    return rounded < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

}  // namespace text
