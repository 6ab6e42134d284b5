// Numeric fields of the instruction file.
#include "text/fields.h"

#include <gtest/gtest.h>

namespace text {

namespace {

struct DecimalCase {
  float value;
  std::size_t width;
  int decimals;
  const char* expected;
};

TEST(DecimalField, RoundsTheExactValueWithTiesAwayFromZero) {
  const DecimalCase cases[] = {
      {0.71073f, 8, 5, "  .71073"},
      {-0.05f, 10, 5, "   -.05000"},
      {0.0f, 7, 1, "     .0"},
      {90.0f, 9, 3, "   90.000"},
      {1.54178f, 8, 5, " 1.54178"},
      {0.0012f, 9, 4, "    .0012"},
      {10000.0f, 9, 4, "10000.0000"},  // wider than its field: in full
      {0.125f, 5, 2, "  .13"},         // an exact tie goes away from zero
      {-0.125f, 5, 2, " -.13"},
      {2.675f, 5, 2, " 2.67"},            // 2.675f is 2.67499995..., below the tie
      {-0.000001f, 10, 5, "    .00000"},  // rounds to zero: no minus sign
      {-0.00001f, 10, 5, "   -.00001"},   // -9.9999997e-06 rounds away from zero
      {-0.0f, 10, 5, "    .00000"},
      {9.9996f, 9, 3, "   10.000"},  // the carry adds a digit
      {0.99999f, 7, 3, "  1.000"},
      {101.23f, 9, 3, "  101.230"},
      {1.5f, 3, 1, "1.5"},
      {0.5f, 3, 1, " .5"},
      {-123.456f, 8, 3, "-123.456"},
      {-1234.5f, 8, 3, "-1234.500"},
      {0.984375f, 10, 5, "    .98438"},  // 63/64: a tie at the sixth decimal
      {-0.375f, 5, 2, " -.38"},
      {2.25f, 7, 1, "    2.3"},  // a tie in a UNIT count
      {0.95f, 7, 1, "     .9"},  // 0.949999988...: below the tie
      {9.5f, 3, 0, "10."},       // a tie whose carry adds a digit
      {0.4f, 3, 0, "  ."},
      {1e-40f, 10, 5, "    .00000"},  // subnormal
      {-1e-40f, 10, 5, "    .00000"},
      {16777216.0f, 12, 2, " 16777216.00"},
      // Five decimals: whole parts of each length up to four digits, and the first of five.
      {7.0f, 10, 5, "   7.00000"},
      {-12.5f, 10, 5, " -12.50000"},
      {123.456f, 10, 5, " 123.45600"},
      {-1234.5f, 10, 5, "-1234.50000"},
      {9999.999f, 10, 5, "9999.99902"},  // the float below 10000
      {10000.0f, 10, 5, "10000.00000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimal_field(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

TEST(IntegerField, RightJustifiesOrWritesInFull) {
  EXPECT_EQ(integer_field(4, 2), " 4");
  EXPECT_EQ(integer_field(-7, 2), "-7");
  EXPECT_EQ(integer_field(100, 2), "100");
  EXPECT_EQ(integer_field(-10, 2), "-10");
  EXPECT_EQ(integer_field(24, 5), "   24");
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(round_half_away(3.5f), 4);
  EXPECT_EQ(round_half_away(2.5f), 3);
  EXPECT_EQ(round_half_away(0.4f), 0);
  EXPECT_EQ(round_half_away(-1.5f), -2);
}

}  // namespace

}  // namespace text
