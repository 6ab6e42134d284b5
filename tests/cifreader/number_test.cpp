// Numbers with standard uncertainty in parentheses, and texts that only look like numbers.
#include "cifreader/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace cifreader {

namespace {

struct NumberCase {
  const char* text;
  bool number;
  float value;
  float su;  // -1: no su
};

void expect_numbers(const std::vector<NumberCase>& cases) {
  for (const NumberCase& c : cases) {
    const auto number = parse_number(c.text);
    EXPECT_EQ(number.has_value(), c.number) << c.text;
    if (!number) continue;
    EXPECT_FLOAT_EQ(number->value, c.value) << c.text;
    if (c.su < 0.0f) {
      EXPECT_EQ(number->su, -1.0f) << c.text;
    } else {
      EXPECT_FLOAT_EQ(number->su, c.su) << c.text;
    }
  }
}

TEST(ParseNumber, ValuesAndStandardUncertainties) {
  const std::vector<NumberCase> cases = {
      {"1.234(5)", true, 1.234f, 0.005f},
      {"0.0123(12)", true, 0.0123f, 0.0012f},
      {"12(3)", true, 12.0f, 3.0f},
      {"-0.5", true, -0.5f, -1.0f},
      {"5(0)", true, 5.0f, 0.0f},
      {"5.4321(7)", true, 5.4321f, 0.0007f},
      {"1.5-3", true, 0.0015f, -1.0f},  // a sign after digits starts an exponent without a letter
      {"2+2", true, 200.0f, -1.0f},
      {".", true, 0.0f, -1.0f},
      {"+", true, 0.0f, -1.0f},
      {"-", true, 0.0f, -1.0f},
      {"1(", true, 1.0f, -1.0f},
      {"1()", true, 1.0f, -1.0f},
      {"1-30", true, 1e-21f, -1.0f},  // the exponent is limited to -21
      {"1+30", true, 1e21f, -1.0f},
      {"1(2)3", true, 1e-9f, 2e-9f},  // ")" switches to the exponent with sign -3
      {"-.25", true, -0.25f, -1.0f},
      {"+7.", true, 7.0f, -1.0f},
      {"123456789", true, 123456789.0f, -1.0f},  // nine digits: exact as in a 32-bit mantissa
      {"1.5D-3", false, 0, 0},
      {"12a", false, 0, 0},
      {"1.2.3", false, 0, 0},
      {"1-2-3", false, 0, 0},
      {"1(2).5", false, 0, 0},
      {"?", false, 0, 0},
  };
  expect_numbers(cases);
}

TEST(ParseNumber, ScaleIsAFloatPowerOfTenAndEachStepIsInFloat) {
  const auto number = parse_number("1.234(5)");
  ASSERT_TRUE(number);
  const float scale = 1.0f / 1000.0f;
  EXPECT_EQ(number->value, 1234.0f * scale);
  EXPECT_EQ(number->su, 5.0f * scale);
}

TEST(ParseNumber, LongMantissasKeepFloatPrecisionWithoutOverflow) {
  struct Case {
    const char* text;
    double value;
    double su;
  };
  const std::vector<Case> cases = {
      {"1234567890123", 1234567890123.0, -1},
      {"3.14159265358979(3)", 3.14159265358979, 3e-14},
      {"-0.123456789012345678901234567890", -0.12345678901234568, -1},
      {"98765432109876543210987", 9.8765432109876543e22, -1},
      {"1-00000000000000000000000000003", 0.001, -1},            // many exponent digits
      {"0.1234567890123456789(5)", 0.12345678901234568, 5e-19},  // su in the last written place
      {"1234567890123456789012(3)", 1.234567890123456789012e21, 3},
      {"100.000000000", 100.0, -1},  // twelve digits: no double rounding
  };
  for (const Case& c : cases) {
    const auto number = parse_number(c.text);
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(number->value, static_cast<float>(c.value)) << c.text;  // rounded once
    if (c.su > 0) {
      EXPECT_NEAR(number->su, c.su, c.su * 1e-6) << c.text;
    }
  }
}

TEST(ParseNumber, ExponentsWithALetter) {
  const std::vector<NumberCase> cases = {
      {"5.0e-1", true, 0.5f, -1.0f},
      {"3.1E-2", true, 0.031f, -1.0f},
      {"1.23e-4(5)", true, 1.23e-4f, 5e-6f},  // the su stands after the exponent and scales with it
      {"2E3", true, 2000.0f, -1.0f},
      {"-2.5e+02(3)", true, -250.0f, 30.0f},
      {"5.e3", true, 5000.0f, -1.0f},
      {".5e3", true, 500.0f, -1.0f},
      {"3.7e-17", true, 3.7e-17f, -1.0f},
      {"1e0", true, 1.0f, -1.0f},
      {"1e-0038", true, 1e-38f, -1.0f},
      {"3.4e38", true, 3.4e38f, -1.0f},
      {"0e38", true, 0.0f, -1.0f},
      {"e5", false, 0, 0},  // no digit before the letter
      {".e5", false, 0, 0},
      {"-e5", false, 0, 0},
      {"1e", false, 0, 0},  // no digit after it
      {"1e+", false, 0, 0},
      {"1e39", false, 0, 0},  // beyond -38 to 38
      {"1e-39", false, 0, 0},
      {"4e38", false, 0, 0},           // too large for a float
      {"1e38(9999999)", false, 0, 0},  // an su too large
      {"1(2)e3", false, 0, 0},         // the su only after the exponent
      {"1(2e3", false, 0, 0},
      {"1e3(2)4", false, 0, 0},  // nothing after the su
      {"1e3(2)(", false, 0, 0},
      {"1e3-2", false, 0, 0},  // one exponent only
      {"1.5-3e2", false, 0, 0},
      {"1e2e3", false, 0, 0},
      {"1e2.5", false, 0, 0},
      {"1e 2", false, 0, 0},
  };
  expect_numbers(cases);
}

TEST(ParseNumber, AnExponentIsOneFloatStepAfterTheDigits) {
  // The digits give their value as without the exponent; then one product with the float nearest
  // to 10^e, or one quotient by the float nearest to 10^-e.
  struct Case {
    const char* text;
    const char* digits;
    float power;
    bool divide;
  };
  const std::vector<Case> cases = {
      {"1.23e-4(5)", "1.23(5)", 1e4f, true},
      {"7.654321e30(7)", "7.654321(7)", 1e30f, false},
      {"-0.3e-37", "-0.3", 1e37f, true},
      {"123456789E+7", "123456789", 1e7f, false},
  };
  for (const Case& c : cases) {
    const auto number = parse_number(c.text);
    const auto digits = parse_number(c.digits);
    ASSERT_TRUE(number && digits) << c.text;
    EXPECT_EQ(number->value, c.divide ? digits->value / c.power : digits->value * c.power) << c.text;
    const float su = c.divide ? digits->su / c.power : digits->su * c.power;
    EXPECT_EQ(number->su, digits->su < 0.0f ? -1.0f : su) << c.text;
  }
}

TEST(ParseNumber, TheFastPathReadsAsTheGeneralOne) {
  // Texts at the edges of the common form; where the fast path takes one, it must give the same
  // bits as the general reading, and read_number must agree with the general reading always.
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "+0",
      "0.",
      ".0",
      ".",
      "+",
      "-",
      "-.",
      "5",
      "-5.",
      ".5",
      "+.5",
      "123456789",
      "1234567890",
      "12345.6789",
      "1234.56789",
      "0.00000001",
      "0.000000001",
      "999999999",
      "-999999999",
      "000000001",
      "0000000001",
      "16777217",
      "3.14159265",
      "1.5(3)",
      "-1.5(3)",
      "1.5(1234567)",
      "1.5(12345678)",
      "12(3)",
      "-1.234(56)",
      "0.1(10)",
      "1.(2)",
      ".5(1)",
      "1(0)",
      "1()",
      "1(",
      "1(2",
      "1(2)x",
      "1(2)(3)",
      "(5)",
      "1.2.3",
      "1..2",
      "--1",
      "+-1",
      "1-",
      "1.5-3",
      "1.5+3(2)",
      "1e3",
      "1.5E-2(4)",
      "1x",
      " 1",
      "1 ",
      "9.99999999",
  };
  for (const std::string& text : texts) {
    NumberWithSu general;
    const bool general_read = read_general_number(text, general);
    NumberWithSu plain;
    if (read_plain_number(text, plain)) {
      ASSERT_TRUE(general_read) << text;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.value), std::bit_cast<std::uint32_t>(general.value)) << text;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.su), std::bit_cast<std::uint32_t>(general.su)) << text;
    }
    NumberWithSu either;
    ASSERT_EQ(read_number(text, either), general_read) << text;
    if (!general_read) continue;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(either.value), std::bit_cast<std::uint32_t>(general.value)) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(either.su), std::bit_cast<std::uint32_t>(general.su)) << text;
  }
}

}  // namespace

}  // namespace cifreader
