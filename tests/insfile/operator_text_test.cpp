// The text of operator rows: translation fractions on twelfths, sign pieces, magnitudes, letters.
#include "insfile/operator_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace insfile {

namespace {

struct RowCase {
  float cx, cy, cz, t;
  const char* expected;
};

std::string row_text(const RowCase& c) {
  std::string text;
  format_operator_row(text, c.cx, c.cy, c.cz, c.t);
  return text;
}

TEST(FormatOperatorRow, TermsAndMagnitudes) {
  const RowCase cases[] = {
      {1, 0, 0, 0, " + X"},  // the first term carries its sign piece too
      {1, -1, 0, 0, " + X - Y"},
      {0, 0, 2, 0, " + 2.0Z"},
      {-1, 0, 0, 0.5f, " 1/2 - X"},
      {0.5f, 0, 0, 0, " +  .5X"},  // the 3.1 form of .5 has its blank
      {-1.5f, 0, 0, 0, " - 1.5X"},
      {0, 0, 0, 0, ""},
      {1e-11f, -1e-11f, 0, 0, ""},  // at or below 1e-10 a coefficient is no term
      {10, 0, 0, 0, " + 10.0X"},    // magnitudes of 10 and more take the columns they need
      {0, -123.25f, 0, 0, " - 123.3Y"},
      {9.96f, 0, 0, 0, " + 10.0X"},                                     // rounds to 10.0: no asterisks either
      {2.5f, -1.5f, 0.5f, 1.0f / 12.0f, " 1/12 + 2.5X - 1.5Y +  .5Z"},  // the longest usual row, 26 characters
  };
  for (const auto& c : cases) EXPECT_EQ(row_text(c), c.expected) << c.expected;
}

TEST(FormatOperatorRow, TranslationsOnTwelfths) {
  const RowCase cases[] = {
      {0, 0, 0, 0.25f, " 1/4"},
      {0, 0, 0, 0.5f, " 1/2"},
      {0, 0, 0, 1.0f / 3.0f, " 1/3"},
      {0, 0, 0, 2.0f / 3.0f, " 2/3"},
      {0, 0, 0, 0.75f, " 3/4"},
      {0, 0, 0, 5.0f / 6.0f, " 5/6"},
      {0, 0, 0, 1.0f / 12.0f, " 1/12"},
      {0, 0, 0, 7.0f / 12.0f, " 7/12"},
      {0, 0, 0, 1.0f, " 2/2"},
      {0, 0, 0, 1.5f, " 3/2"},  // 1 or more is left alone
      {0, 0, 0, -0.5f, " 1/2"},
      {0, 0, 0, -0.25f, " 3/4"},
      {0, 0, 0, -1.75f, " 1/4"},
      {0, 0, 0, -2.0f, ""},  // whole negative translations come to 0
      {0, 0, 0, -0.0f, ""},
      {0, 0, 0, 0.125f, " 1/6"},  // an eighth lies between twelfths: 12/8 + 0.5 = 2
      {0, 0, 0, 0.3333f, " 1/3"},
      {0, 0, 0, 1e-5f, " 0/2"},  // above the tolerance but below half a twelfth
      {0, 0, 0, -1e9f, ""},
      {0, 0, 0, 50.0f, "100/2"},  // numerators of 100 and more take the columns they need
      {0, 0, 0, 100.25f, "401/4"},
      {0, 0, 0, 1e30f, "3000000196258126111458713403392/3"},  // twelve times the float, exactly
      {0, 0, 0, std::numeric_limits<float>::infinity(), "**/12"},
  };
  for (const auto& c : cases) EXPECT_EQ(row_text(c), c.expected) << c.t;
}

TEST(FormatOperatorRow, AppendsToTheText) {
  std::string text = "SOFAR";
  format_operator_row(text, 0, 1, 0, 0.5f);
  EXPECT_EQ(text, "SOFAR 1/2 + Y");
}

}  // namespace

}  // namespace insfile
