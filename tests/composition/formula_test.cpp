// The formula parser: compaction, the right-to-left scan, its failure codes and the element order.
#include "composition/formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "composition/element_table.h"
#include "text/text_helpers.h"

namespace composition {

namespace {

struct Parsed {
  FormulaResult result = FormulaResult::parsed;
  std::string compacted;
  std::vector<std::pair<std::string, float>> elements;  // symbol without blanks, count
};

Parsed parse(const std::string& formula) {
  text::FixedText<80> text(formula);
  std::array<text::FixedText<8>, 30> symbols;
  std::array<float, 30> counts{};
  Parsed parsed;
  const ParsedFormula outcome = parse_formula(text, symbols, counts);
  parsed.result = outcome.result;
  parsed.compacted = std::string(text.trimmed());
  for (std::size_t k = 0; k < outcome.element_count; ++k) {
    parsed.elements.emplace_back(std::string(symbols[k].trimmed()), counts[k]);
  }
  return parsed;
}

using Elements = std::vector<std::pair<std::string, float>>;

struct Case {
  std::string formula;
  FormulaResult result;
  Elements elements;
};

TEST(ParseFormula, CasesAndCodes) {
  const std::vector<Case> cases = {
      {"C6 H6", FormulaResult::parsed, {{"C", 6}, {"H", 6}}},
      {"c6 h6", FormulaResult::parsed, {{"C", 6}, {"H", 6}}},  // case does not matter
      {"H2 O", FormulaResult::parsed, {{"H", 2}, {"O", 1}}},
      {"H2O", FormulaResult::syntax_error, {}},     // the count of H stands left of the symbol O
      {"CH4", FormulaResult::unknown_element, {}},  // CH is no element
      {"Ca Cl2", FormulaResult::parsed, {{"Ca", 1}, {"Cl", 2}}},
      {"CaCl2", FormulaResult::unknown_element, {}},  // three letters in a row
      {"C 6 H 6", FormulaResult::parsed, {{"C", 6}, {"H", 6}}},
      {"C6 2", FormulaResult::parsed, {{"C", 62}}},
      {"C H3 C H3", FormulaResult::parsed, {{"C", 2}, {"H", 6}}},  // repeated elements are summed
      {"C6 H5 (N O2)2", FormulaResult::parsed, {{"C", 6}, {"H", 5}, {"O", 4}, {"N", 2}}},
      {"((C H3)2)3", FormulaResult::parsed, {{"C", 6}, {"H", 18}}},
      {"P (C H3)3", FormulaResult::parsed, {{"C", 3}, {"H", 9}, {"P", 1}}},
      {"P(C H3)3", FormulaResult::syntax_error, {}},  // a symbol directly left of "("
      {"(C)(H)", FormulaResult::syntax_error, {}},    // groups not separated by a blank
      {"C ()", FormulaResult::syntax_error, {}},      // empty brackets
      {"(2 C)", FormulaResult::syntax_error, {}},     // a number directly right of "("
      {"(C)H", FormulaResult::syntax_error, {}},      // a symbol directly right of ")"
      {"(C H3", FormulaResult::unbalanced_brackets, {}},
      {"C H3)", FormulaResult::unbalanced_brackets, {}},
      {"Zn Cu Cl", FormulaResult::parsed, {{"Cl", 1}, {"Cu", 1}, {"Zn", 1}}},
      {"S C B", FormulaResult::parsed, {{"C", 1}, {"S", 1}, {"B", 1}}},
      {"Be Bi B Ba Br Bk", FormulaResult::parsed, {{"B", 1}, {"Ba", 1}, {"Be", 1}, {"Bi", 1}, {"Bk", 1}, {"Br", 1}}},
      {"D2 O", FormulaResult::parsed, {{"O", 1}, {"D", 2}}},  // deuterium is in the table
      {"Lr", FormulaResult::unknown_element, {}},             // not in the table
      {"C1.5.5", FormulaResult::second_point, {}},
      {"Fe0.5 Ni.5", FormulaResult::parsed, {{"Fe", 0.5f}, {"Ni", 0.5f}}},
      {"C5.", FormulaResult::parsed, {{"C", 5}}},
      {"C12.25 H.", FormulaResult::parsed, {{"C", 12.25f}, {"H", 1}}},  // a lone point leaves the count at 1
      {"(C H1.5)2", FormulaResult::parsed, {{"C", 2}, {"H", 3}}},
      {"2 C6", FormulaResult::parsed, {{"C", 6}}},  // a number with no symbol is ignored
      {"C6, H6", FormulaResult::illegal_character, {}},
      {"C6 [H6]", FormulaResult::illegal_character, {}},
      {"C6\tH6", FormulaResult::illegal_character, {}},  // a tab is not a blank
      {"C6 H6\xe9", FormulaResult::illegal_character, {}},
      {"", FormulaResult::parsed, {}},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.formula);
    EXPECT_EQ(parsed.result, c.result) << c.formula;
    EXPECT_EQ(parsed.elements, c.elements) << c.formula;
  }
}

TEST(ParseFormula, RewritesTheFormulaToItsCompactedForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"   C 6  H 6   ", "C6 H6"},
      {"C6 2", "C62"},
      {"c 2  h .5", "c2 h.5"},       // case is kept; a blank before a point goes too
      {"P  (C H3) 3", "P (C H3)3"},  // and a blank between ")" and its multiplier
      {"H2O", "H2O"},                // also when the parse then fails
      {"C6 , H6", "C6 , H6"},
  };
  for (const auto& [formula, compacted] : cases) EXPECT_EQ(parse(formula).compacted, compacted) << formula;
  // The last position is kept when it is not blank.
  const std::string full = std::string(78, ' ') + "C6";
  EXPECT_EQ(parse(full).compacted, "C6");
  EXPECT_EQ(parse(full).elements, (Elements{{"C", 6}}));
}

std::string nested(int levels) {
  return std::string(static_cast<std::size_t>(levels), '(') + "C H3" +
         std::string(static_cast<std::size_t>(levels), ')');
}

TEST(ParseFormula, BracketsNestTwentyFourLevels) {
  EXPECT_EQ(parse(nested(24)).elements, (Elements{{"C", 1}, {"H", 3}}));
  EXPECT_EQ(parse(nested(25)).result, FormulaResult::unbalanced_brackets);
}

// Thirty distinct elements fit in 80 columns only with all sixteen one-letter symbols.
std::string distinct_elements(int n) {
  std::string formula;
  int taken = 0;
  for (const bool one_letter : {true, false}) {
    for (const std::string_view entry : element_table) {
      if (taken == n) break;
      if ((entry[1] == ' ') != one_letter) continue;
      formula += entry[0];
      if (entry[1] != ' ') formula += text::lower_case(entry[1]);
      formula += ' ';
      ++taken;
    }
  }
  return formula;
}

TEST(ParseFormula, ThirtyDistinctElementsAndNoMore) {
  const Parsed thirty = parse(distinct_elements(30));
  ASSERT_EQ(thirty.result, FormulaResult::parsed);
  ASSERT_EQ(thirty.elements.size(), 30u);
  std::vector<std::string> order;
  for (const auto& element : thirty.elements) order.push_back(element.first);
  // The one-letter symbols take their places among the two-letter ones in table order.
  const std::vector<std::string> expected = {"C",  "H",  "O",  "N",  "S", "P",  "Ac", "Ag", "Al", "Am",
                                             "Ar", "As", "At", "Au", "B", "Ba", "Be", "Bi", "Bk", "Br",
                                             "Ca", "D",  "F",  "I",  "K", "T",  "U",  "V",  "W",  "Y"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(parse(distinct_elements(31)).result, FormulaResult::too_many_elements);
}

TEST(ParseFormula, FailureWritesNoResultAndSuccessTouchesOnlyItsEntries) {
  text::FixedText<80> text("H2 O");
  std::array<text::FixedText<8>, 30> symbols;
  std::array<float, 30> counts{};
  counts.fill(-7.0f);
  symbols[2] = text::FixedText<8>("Xx");
  const ParsedFormula parsed = parse_formula(text, symbols, counts);
  ASSERT_EQ(parsed.result, FormulaResult::parsed);
  ASSERT_EQ(parsed.element_count, 2u);
  EXPECT_EQ(symbols[0].view(), "H       ");
  EXPECT_EQ(symbols[1].view(), "O       ");
  EXPECT_EQ(symbols[2].view(), "Xx      ");
  EXPECT_EQ(counts[2], -7.0f);

  text::FixedText<80> bad("Na Cl3 H2O");
  std::array<text::FixedText<8>, 30> untouched;
  EXPECT_EQ(parse_formula(bad, untouched, counts).result, FormulaResult::syntax_error);
  EXPECT_EQ(untouched[0].view(), "        ");
}

TEST(ElementTable, AscendsByCharacterCodeWithThePriorityElementsWhereTheParserExpects) {
  EXPECT_TRUE(std::is_sorted(element_table.begin(), element_table.end()));
  EXPECT_EQ(std::adjacent_find(element_table.begin(), element_table.end()), element_table.end());
  const std::array<std::pair<std::string_view, int>, 6> priority = {
      {{"C ", 15}, {"H ", 38}, {"O ", 65}, {"N ", 57}, {"S ", 82}, {"P ", 67}}};
  for (const auto& [symbol, position] : priority) EXPECT_EQ(find_element(symbol) + 1, position) << symbol;
  for (std::size_t i = 0; i < element_table.size(); ++i) EXPECT_EQ(find_element(element_table[i]), static_cast<int>(i));
  EXPECT_EQ(find_element("LR"), -1);
  EXPECT_EQ(find_element("  "), -1);
}

}  // namespace

}  // namespace composition
