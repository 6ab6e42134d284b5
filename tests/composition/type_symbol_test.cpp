// Stored form and shape check of scattering-type symbols.
#include "composition/type_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace composition {

namespace {

TEST(TypeSymbol, NormalisedForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C", "C       "},    {"cl", "Cl      "},   {"CL", "Cl      "},   {"Cl", "Cl      "},
      {"Fe2+", "Fe      "}, {"FE3+", "Fe      "}, {"O2-", "O       "},  {"Cl-", "Cl      "},
      {"Si4+", "Si      "}, {"Y3+", "Y       "},  {"Cval", "Cv      "},  // letters beyond two are cut too
      {"2O", "2o      "},  // not a letter first: kept, and refused by the shape check
      {"+Fe2", "+f      "},
  };
  for (const auto& [symbol, normalised] : cases) {
    text::FixedText<8> text(symbol);
    normalise_type_symbol(text);
    EXPECT_EQ(text.view(), normalised) << symbol;
  }
}

TEST(TypeSymbol, ShapeCheckIgnoresCaseAndCharactersBeyondTwo) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"C       ", false}, {"Cl      ", false}, {"cl      ", false}, {"XX      ", false},  // any two letters pass
      {"O2      ", true},  {"2O      ", true},  {"        ", true},  {"+f      ", true},
      {"C 3+    ", false},                                                         // only two characters are looked at
      {"", true},          {"C", false},        {"c", false},        {"2", true},  // shorter: read as padded
  };
  for (const auto& [symbol, result] : cases) EXPECT_EQ(is_unacceptable_symbol(symbol), result) << symbol;
}

}  // namespace

}  // namespace composition
