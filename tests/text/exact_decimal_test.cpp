// Exact decimal conversions: the digits and floats the standard library's conversions give.
#include "text/exact_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "text/fields.h"

namespace text {

namespace {

constexpr float float_max = std::numeric_limits<float>::max();
constexpr float float_min = std::numeric_limits<float>::min();
constexpr float float_tiny = std::numeric_limits<float>::denorm_min();

std::string fixed_text(double value, int precision) {
  char buffer[400];
  const auto result = fixed_to_chars(buffer, buffer + sizeof buffer, value, precision);
  EXPECT_EQ(result.ec, std::errc()) << value;
  return std::string(buffer, result.ptr);
}

struct WrittenCase {
  double value;
  int precision;
  const char* expected;
};

TEST(FixedToChars, RoundsTheExactBinaryValueTiesToEven) {
  const WrittenCase cases[] = {
      {2.675f, 2, "2.67"},  // 2.67499995...: below the tie
      {2.675f, 3, "2.675"},
      {2.675f, 20, "2.67499995231628417969"},
      {0.125, 2, "0.12"},  // ties go to the even digit
      {0.375, 2, "0.38"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {9.5, 0, "10"},  // the carry adds a digit
      {0.99999f, 3, "1.000"},
      {-0.0, 3, "-0.000"},
      {-0.0004, 3, "-0.000"},
      {0.1f, 30, "0.100000001490116119384765625000"},  // exact, then zeros
      {0.1, 20, "0.10000000000000000555"},
      {2.5, -1, "2.500000"},  // a negative precision means six
      {float_max, 1, "340282346638528859811704183484516925440.0"},
      {1e30f, 0, "1000000015047466219876688855040"},
      {8589934592.0, 5, "8589934592.00000"},
      {-123456789012.0f, 4, "-123456790528.0000"},
      {float_tiny, 5, "0.00000"},
      {float_tiny, 148,
       "0.0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838"
       "897910826858606014866381883621215820312"},
      {float_tiny, 149,
       "0.0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838"
       "8979108268586060148663818836212158203125"},
      {float_tiny, 150,
       "0.0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838"
       "89791082685860601486638188362121582031250"},
      {float_min, 45, "0.000000000000000000000000000000000000011754944"},
      {float_min, 126,
       "0.0000000000000000000000000000000000000117549435082228750796873653722224567781866555677208752150875170627841725"
       "94547271728515625"},
      {5e-324, 30, "0.000000000000000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_text(c.value, c.precision), c.expected) << c.value << " " << c.precision;
}

TEST(FixedToChars, ReportsATextThatDoesNotFitAndWritesNothingBeyond) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  const auto result = fixed_to_chars(buffer, buffer + 6, 123.5, 3);  // "123.500" needs 7
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + 6);
  EXPECT_EQ(std::string(buffer + 6, 2), "##");
  EXPECT_EQ(fixed_to_chars(buffer, buffer + 7, 123.5, 3).ptr, buffer + 7);
}

struct ReadCase {
  const char* text;
  float expected;  // when read
  int used;        // characters taken
  std::errc error;
};

TEST(FixedFromChars, ReadsTheNearestFloatTiesToEven) {
  constexpr auto ok = std::errc();
  constexpr auto range = std::errc::result_out_of_range;
  constexpr auto none = std::errc::invalid_argument;
  const ReadCase cases[] = {
      {"0.1", 0x1.99999ap-4f, 3, ok},
      {"2.675", 0x1.566666p+1f, 5, ok},
      {"0", 0.0f, 1, ok},
      {"00.00", 0.0f, 5, ok},
      {"-0", -0.0f, 2, ok},
      {"5.", 5.0f, 2, ok},
      {".5", 0.5f, 2, ok},
      {"-.5", -0.5f, 3, ok},
      {"1.2.3", 0x1.333334p+0f, 3, ok},  // the number ends before the second point
      {"16777217", 0x1p+24f, 8, ok},     // a tie: to the even significand
      {"16777219", 0x1.000004p+24f, 8, ok},
      {"16777217.0000000001", 0x1.000002p+24f, 19, ok},  // a hair above the tie
      {"1.000000059604644775390625", 1.0f, 26, ok},
      {"1.000000059604644775390626", 0x1.000002p+0f, 26, ok},
      {"340282346638528859811704183484516925440", float_max, 39, ok},
      {"340282356779733661637539395458142568447", float_max, 39, ok},  // just below the tie with 2^128
      {"340282356779733661637539395458142568448", 7.0f, 39, range},
      {"0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175706"
       "828388979108268586060148663818836212158203125",
       float_tiny, 151, ok},
      {"0.00000000000000000000000000000000000000000000070064923216240853546186479164495806564013097093825788587853"
       "41419448955413429303007433190941810607910156250",
       7.0f, 153, range},  // half the smallest subnormal: to zero, out of range
      {"0.00000000000000000000000000000000000000000000070064923216240853546186479164495806564013097093825788587853"
       "41419448955413429303007433190941810607910156251",
       float_tiny, 153, ok},
      {"0.000000000000000000000000000000000000011754943508222875079687365372222456778186655567720875215087517062784"
       "172594547271728515625",
       float_min, 128, ok},
      {"16777215", 0x1.fffffep+23f, 8, ok},        // the longest whole number read in double arithmetic
      {"16777216.5", 0x1p+24f, 10, ok},            // too many digits for that: read exactly
      {"0.0000000001", 0x1.b7cdfep-34f, 12, ok},   // ten decimals, the most read in double arithmetic
      {"0.00000000001", 0x1.5fd7fep-37f, 13, ok},  // eleven: read exactly
      {"-1677721.5x", -0x1.999998p+20f, 10, ok},
      {".", 7.0f, 0, none},
      {"-", 7.0f, 0, none},
      {"x", 7.0f, 0, none},
  };
  for (const auto& c : cases) {
    float value = 7.0f;
    const std::string text = c.text;
    const auto result = fixed_from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, c.error) << text;
    EXPECT_EQ(result.ptr - text.data(), c.used) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.expected)) << text;
  }
}

struct DecimalTextCase {
  float value;
  int decimals;
  const char* expected;
};

TEST(DecimalText, BeyondTheUsualFieldsTheExactValueIsRoundedTiesAwayFromZero) {
  const DecimalTextCase cases[] = {
      {float_max, 1, "340282346638528859811704183484516925440.0"},
      {1e30f, 2, "1000000015047466219876688855040.00"},
      {-8589934592.0f, 5, "-8589934592.00000"},
      {0.00048828125f, 10, ".0004882813"},  // 2^-11: a tie at the tenth decimal
      {0.5f, 0, "1."},
      {2.5f, 0, "3."},
      {0.1f, 12, ".100000001490"},
      {-float_tiny, 20, ".00000000000000000000"},
      {float_tiny, 149,
       ".0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838"
       "8979108268586060148663818836212158203125"},
  };
  for (const auto& c : cases) EXPECT_EQ(decimal_text(c.value, c.decimals), c.expected) << c.value;
}

#if defined(__cpp_lib_to_chars)
// Where the standard library converts floating point itself, a spread of floats over every
// exponent gives the same texts and values both ways.
TEST(ExactDecimal, AgreesWithTheStandardLibrary) {
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(f)) continue;
    const int precision = static_cast<int>(bits % 13);
    char ours[400];
    char theirs[400];
    const auto a = fixed_to_chars(ours, ours + sizeof ours, f, precision);
    const auto b =
        std::to_chars(theirs, theirs + sizeof theirs, static_cast<double>(f), std::chars_format::fixed, precision);
    ASSERT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << f;
    // The exact text of the float and of the midpoint above it read back as the standard reads them.
    const double up = std::nextafter(f, std::numeric_limits<float>::max());
    for (const double v : {static_cast<double>(f), (static_cast<double>(f) + up) / 2}) {
      const auto text = std::string(ours, fixed_to_chars(ours, ours + sizeof ours, v, 160).ptr);
      float mine = 7.0f;
      float standard = 7.0f;
      const auto r = fixed_from_chars(text.data(), text.data() + text.size(), mine);
      const auto s = std::from_chars(text.data(), text.data() + text.size(), standard, std::chars_format::fixed);
      ASSERT_EQ(r.ec, s.ec) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(mine), std::bit_cast<std::uint32_t>(standard)) << text;
    }
  }
}

// Short texts, the ones the usual fields hold, on both sides of the limits of their reading in
// double arithmetic: the same values as the standard library reads.
TEST(ExactDecimal, ShortTextsAgreeWithTheStandardLibrary) {
  for (std::uint32_t n = 0; n < (1u << 24) + 100; n += (n < 1000 || n > (1u << 24) - 100) ? 1 : 9973) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      std::string text = std::to_string(n);
      if (text.size() <= static_cast<std::size_t>(decimals))
        text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
      text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
      float mine = 7.0f;
      float standard = 7.0f;
      const auto r = fixed_from_chars(text.data(), text.data() + text.size(), mine);
      const auto s = std::from_chars(text.data(), text.data() + text.size(), standard, std::chars_format::fixed);
      ASSERT_EQ(r.ec, s.ec) << text;
      ASSERT_EQ(r.ptr, s.ptr) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(mine), std::bit_cast<std::uint32_t>(standard)) << text;
    }
  }
}
#endif

}  // namespace

}  // namespace text
