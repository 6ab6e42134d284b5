// Exact decimal conversions: a float or double is a whole number times a power of two, and a
// fixed decimal is a whole number over a power of ten, so both directions reduce to arithmetic on
// whole numbers, done here without limit of size.
#include "text/exact_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace text {

namespace {

/// A whole number of any size: 32-bit limbs, least significant first, no zero limb at the top.
class Whole {
 public:
  explicit Whole(std::uint64_t n = 0) {
    for (; n != 0; n >>= 32) limbs_.push_back(static_cast<std::uint32_t>(n));
  }

  bool is_zero() const { return limbs_.empty(); }

  int bit_length() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back())));
  }

  /// this = this * factor + addend.
  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }

  void multiply_by_power(std::uint32_t base, std::uint32_t chunk, int chunk_exponent, long exponent) {
    for (; exponent >= chunk_exponent; exponent -= chunk_exponent) multiply_add(chunk, 0);
    for (; exponent > 0; --exponent) multiply_add(base, 0);
  }
  void multiply_by_power_of_5(long exponent) { multiply_by_power(5, 1220703125u, 13, exponent); }
  void multiply_by_power_of_10(long exponent) { multiply_by_power(10, 1000000000u, 9, exponent); }

  void shift_left(int bits) {
    if (limbs_.empty() || bits <= 0) return;
    const auto whole_limbs = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole_limbs, 0u);
  }

  /// this = this / divisor; returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      const std::uint64_t t = (remainder << 32) | *limb;
      *limb = static_cast<std::uint32_t>(t / divisor);
      remainder = t % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  /// this = this - other, where other <= this.
  void subtract(const Whole& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t take = borrow + (i < other.limbs_.size() ? other.limbs_[i] : 0u);
      borrow = take > limbs_[i] ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>((std::uint64_t{limbs_[i]} + (borrow << 32)) - take);
    }
    trim();
  }

  /// The decimal digits, most significant first; "0" for zero.
  std::string decimal_digits() const {
    if (limbs_.empty()) return "0";
    std::string reversed;
    Whole rest = *this;
    while (!rest.is_zero()) {
      std::uint32_t group = rest.divide(1000000000u);
      for (int i = 0; i < 9 && (group != 0 || !rest.is_zero()); ++i, group /= 10) {
        reversed += static_cast<char>('0' + group % 10);
      }
    }
    return std::string(reversed.rbegin(), reversed.rend());
  }

  friend int compare(const Whole& a, const Whole& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

/// floor(numerator / (denominator * 2^exponent)) when that is below 2^25, and what is left over
/// (scaled like the numerator); `scaled_denominator` receives denominator * 2^exponent on the same scale.
std::uint32_t scaled_quotient(const Whole& numerator, const Whole& denominator, int exponent, Whole& remainder,
                              Whole& scaled_denominator) {
  remainder = numerator;
  scaled_denominator = denominator;
  if (exponent < 0) remainder.shift_left(-exponent);
  if (exponent > 0) scaled_denominator.shift_left(exponent);
  std::uint32_t quotient = 0;
  for (int bit = 24; bit >= 0; --bit) {
    const std::uint32_t candidate = quotient | (std::uint32_t{1} << bit);
    Whole product = scaled_denominator;
    product.multiply_add(candidate, 0);
    if (compare(product, remainder) <= 0) quotient = candidate;
  }
  Whole product = scaled_denominator;
  product.multiply_add(quotient, 0);
  remainder.subtract(product);
  return quotient;
}

/// The usual short number, n / 10^k with n below 2^24 and k at most 10, read in double arithmetic:
/// n and 10^k are then exact floats, the quotient rounded to double has more than twice the digits
/// of a float, and so rounding it on to float gives the float nearest n / 10^k, as the exact reading
/// would. False, with nothing changed, for any other text; `first` stands after the sign.
bool short_fixed_from_chars(const char* first, const char* last, bool negative, float& value, const char*& end) {
  static_assert(std::numeric_limits<double>::digits >= 2 * std::numeric_limits<float>::digits + 2);
  static constexpr std::array<double, 11> powers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  constexpr int most_digits = 19;  // their value fits 64 bits
  std::uint64_t n = 0;
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  const char* p = first;
  for (; p != last; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > most_digits) return false;
      n = n * 10 + static_cast<std::uint64_t>(*p - '0');
      if (point) ++fraction_digits;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0 || n >= (std::uint64_t{1} << std::numeric_limits<float>::digits) ||
      fraction_digits >= static_cast<int>(powers.size()))
    return false;
  const auto magnitude = static_cast<float>(static_cast<double>(n) / powers[static_cast<std::size_t>(fraction_digits)]);
  value = negative ? -magnitude : magnitude;
  end = p;
  return true;
}

constexpr int float_significand_bits = 24;
constexpr int float_lowest_exponent = -149;  // of the last significand bit of the smallest subnormal
constexpr int float_highest_exponent = 104;  // of the last significand bit of the largest float

}  // namespace

std::to_chars_result fixed_to_chars(char* first, char* last, double value, int precision) {
  if (precision < 0) precision = 6;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) {
    const std::string word = std::string(negative ? "-" : "") + (significand == 0 ? "inf" : "nan");
    if (static_cast<std::size_t>(last - first) < word.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, word.data(), word.size());
    return {first + word.size(), std::errc()};
  }
  int exponent = -1074;
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  while (significand != 0 && (significand & 1) == 0 && exponent < 0) {
    significand >>= 1;
    ++exponent;
  }
  // The exact value as decimal digits with `fraction_digits` of them after the point.
  Whole number(significand);
  std::size_t fraction_digits = 0;
  if (exponent >= 0) {
    number.shift_left(exponent);
  } else {
    fraction_digits = static_cast<std::size_t>(-exponent);
    number.multiply_by_power_of_5(-exponent);
  }
  std::string digits = number.decimal_digits();
  if (digits.size() <= fraction_digits) digits.insert(0, fraction_digits + 1 - digits.size(), '0');
  std::size_t whole_digits = digits.size() - fraction_digits;
  const auto decimals = static_cast<std::size_t>(precision);
  if (decimals < fraction_digits) {
    const std::size_t cut = whole_digits + decimals;
    const char next = digits[cut];
    const bool beyond = digits.find_first_not_of('0', cut + 1) != std::string::npos;
    const bool odd = (digits[cut - 1] - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (beyond || odd));
    digits.resize(cut);
    if (up) {
      std::size_t i = cut;
      for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
      if (i == 0) {
        digits.insert(0, 1, '1');
        ++whole_digits;
      } else {
        ++digits[i - 1];
      }
    }
  }
  // The digits kept after the point; the rest of the decimals are zeros.
  const std::size_t kept = std::min(decimals, digits.size() - whole_digits);
  const std::size_t length = (negative ? 1 : 0) + whole_digits + (decimals > 0 ? 1 + decimals : 0);
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  char* out = first;
  if (negative) *out++ = '-';
  std::memcpy(out, digits.data(), whole_digits);
  out += whole_digits;
  if (decimals > 0) {
    *out++ = '.';
    std::memcpy(out, digits.data() + whole_digits, kept);
    std::memset(out + kept, '0', decimals - kept);
    out += decimals;
  }
  return {out, std::errc()};
}

std::from_chars_result fixed_from_chars(const char* first, const char* last, float& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (short_fixed_from_chars(p, last, negative, value, p)) return {p, std::errc()};
  // The digits as one whole number over 10^fraction_digits; zeros at the end of the fraction are
  // held back until a later digit needs them.
  Whole numerator;
  long fraction_digits = 0;
  long held_zeros = 0;
  bool any_digit = false;
  bool point = false;
  for (; p != last; ++p) {
    if (*p >= '0' && *p <= '9') {
      any_digit = true;
      if (!point) {
        numerator.multiply_add(10, static_cast<std::uint32_t>(*p - '0'));
      } else if (*p == '0') {
        ++held_zeros;
      } else {
        numerator.multiply_by_power_of_10(held_zeros);
        numerator.multiply_add(10, static_cast<std::uint32_t>(*p - '0'));
        fraction_digits += held_zeros + 1;
        held_zeros = 0;
      }
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (numerator.is_zero()) {
    value = negative ? -0.0f : 0.0f;
    return {p, std::errc()};
  }
  Whole denominator(1);
  denominator.multiply_by_power_of_10(fraction_digits);

  // The significand q and exponent e with q * 2^e nearest the value, q below 2^24.
  int exponent = numerator.bit_length() - denominator.bit_length() - float_significand_bits;
  exponent = std::max(exponent, float_lowest_exponent);
  Whole remainder;
  Whole scaled_denominator;
  std::uint32_t quotient = scaled_quotient(numerator, denominator, exponent, remainder, scaled_denominator);
  if (quotient >= std::uint32_t{1} << float_significand_bits) {
    ++exponent;
    quotient = scaled_quotient(numerator, denominator, exponent, remainder, scaled_denominator);
  }
  remainder.shift_left(1);
  const int half = compare(remainder, scaled_denominator);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  if (quotient == std::uint32_t{1} << float_significand_bits) {
    quotient >>= 1;
    ++exponent;
  }
  if (quotient == 0 || exponent > float_highest_exponent) return {p, std::errc::result_out_of_range};

  std::uint32_t bits = quotient;  // a subnormal: the exponent is the lowest
  if (quotient >= std::uint32_t{1} << (float_significand_bits - 1)) {
    bits = (static_cast<std::uint32_t>(exponent - float_lowest_exponent + 1) << 23) | (quotient & 0x7fffffu);
  }
  if (negative) bits |= 0x80000000u;
  value = std::bit_cast<float>(bits);
  return {p, std::errc()};
}

}  // namespace text
