// The scattering-type section: the atom-type list, the formula path, and their console messages.
#include "composition/scattering_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composition/element_table.h"
#include "section_fixture.h"
#include "support/text_lines.h"

namespace composition {

namespace {

using composition_test::Block;
using composition_test::load;
using test_support::lines_of;

// A refused block leaves types empty because run copies them only on success, so an expectation of
// Types{} after a failure says nothing about what the block itself holds.
struct Result {
  bool ok = false;
  std::vector<std::string> types;  // type_values of the types read
  std::string transcript;
};

// Each call loads its own block, so no types or console text carry over between cases. Z is handed
// over as formula_units and not taken from the CIF text, so a case that depends on Z must pass it.
// The transcript is kept on failure too, since the messages are what the failing cases check.
Result run(const std::string& cif, int formula_units = 1) {
  auto block = load(cif);
  Result result;
  result.ok = read_scattering_types(block->reader, block->console, formula_units, block->types);
  if (result.ok) result.types = composition_test::type_values(block->types);
  result.transcript = block->console.transcript();
  return result;
}

// The text must not be longer than width: the subtraction is unsigned, so a longer text would wrap
// to a huge count and the string constructor would throw.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

using Types = std::vector<std::string>;

// The formula and Z 4 would give C 24, H 24 and no O. H 32 and O 8 can therefore come only from
// the list, and they show that its numbers are not multiplied by Z.
TEST(ScatteringTypes, AtomTypeListInLoopOrderWhateverZ) {
  const Result result =
      run("data_test\n_chemical_formula_sum 'C6 H6'\n"
          "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 24\nH 32\nO 8\n",
          4);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.types, (Types{"C 24", "H 32", "O 8"}));
  EXPECT_EQ(result.transcript, "");  // no formula listing when the list is used
}

// Charges are dropped and letter case is evened out, yet equal symbols are not merged: cl and CL
// stay two types of 4 each, and Fe2+ and Fe3+ give two Fe entries. The formula parser, by
// contrast, sums repeated elements.
TEST(ScatteringTypes, ChargesAndLetterCaseOfTypeSymbols) {
  const Result result =
      run("data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\n"
          "cl 4\nCL 4\nFe2+ 2\nO2- 8\nCl- 2\nSi4+ 1\nC 3\nFE3+ 1\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.types, (Types{"Cl 4", "Cl 4", "Fe 2", "O 8", "Cl 2", "Si 1", "C 3", "Fe 1"}));
  EXPECT_EQ(result.transcript, "");
}

// The good C row before the bad one does not save the block, and there is no fall back to a
// formula here. The message shows the symbol in lower case, filled with blanks to eight
// characters.
TEST(ScatteringTypes, SymbolThatDoesNotBeginWithALetterAbandonsTheBlock) {
  const Result result = run("data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 4\n2O 8\n");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.types, Types{});
  EXPECT_EQ(result.transcript, "Unacceptable atomic symbol 2o      \n");
}

// Takes the first entries of element_table, so the symbols are distinct and valid and the expected
// types follow table order. The argument must not exceed the size of the table.
std::string type_list(int types) {
  std::string cif = "data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\n";
  for (int k = 0; k < types; ++k) cif += std::string(element_table[static_cast<std::size_t>(k)]) + " 2\n";
  return cif;
}

TEST(ScatteringTypes, ThirtyTypesFitOneRecordAndAThirtyFirstAbandons) {
  const Result thirty = run(type_list(30));
  EXPECT_TRUE(thirty.ok);
  EXPECT_EQ(thirty.types, (Types{"Ac 2", "Ag 2", "Al 2", "Am 2", "Ar 2", "As 2", "At 2", "Au 2", "B 2",  "Ba 2",
                                 "Be 2", "Bi 2", "Bk 2", "Br 2", "C 2",  "Ca 2", "Cd 2", "Ce 2", "Cf 2", "Cl 2",
                                 "Cm 2", "Co 2", "Cr 2", "Cs 2", "Cu 2", "D 2",  "Dy 2", "Er 2", "Es 2", "Eu 2"}));

  // One type over the limit refuses the whole list; it is not cut to the first thirty.
  const Result more = run(type_list(31));
  EXPECT_FALSE(more.ok);
  EXPECT_EQ(more.types, Types{});
  EXPECT_EQ(more.transcript, "Too many different atoms\n");
}

TEST(ScatteringTypes, ListWithoutNumbersInCellFallsBackToTheFormula) {
  const std::vector<std::string> lists = {
      "loop_\n_atom_type_symbol\nC\nH\n",                                      // no numbers at all
      "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC ?\nH 32\n",      // none in the first packet
      "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 4\nH 4\nO ?\n",  // types collected so far are dropped
  };
  for (const std::string& list : lists) {
    const Result result = run("data_test\n_chemical_formula_sum 'C6 H6'\n" + list, 4);
    EXPECT_TRUE(result.ok) << list;
    EXPECT_EQ(result.types, (Types{"C 24", "H 24"})) << list;
    // The listing shows the counts of one formula unit, 6.00, while the types above hold them
    // times Z: 6 x 4 = 24.
    EXPECT_EQ(result.transcript, "Chemical formula::\nC   6.00:  H   6.00: \n") << list;
  }
}

TEST(ScatteringTypes, NumberInCellApartFromTheSymbolsIsNotUsed) {
  const std::string warning = "Warning: _atom_type_number_in_cell is not in the loop of _atom_type_symbol; not used\n";
  const std::string listing = "Chemical formula::\nC   6.00:  H   6.00: \n";
  struct Case {
    std::string list;
    std::string transcript;
    Types types;
  };
  // The two items pair up only when both stand in one loop or both stand outside any loop. In the
  // second case using the numbers would have given 24 and 32, so H 24 shows that the formula was
  // taken. The last case counts as a list of one row, so neither the warning nor the formula
  // listing appears.
  const std::vector<Case> cases = {
      {"loop_\n_atom_type_symbol\nC\nH\n_atom_type_number_in_cell 24\n", warning + listing, {"C 24", "H 24"}},
      {"_atom_type_symbol C\nloop_\n_atom_type_number_in_cell\n24\n32\n", warning + listing, {"C 24", "H 24"}},
      {"_atom_type_symbol Cu\n_atom_type_number_in_cell 2\n", "", {"Cu 2"}},  // one type
  };
  for (const Case& c : cases) {
    const Result result = run("data_test\n_chemical_formula_sum 'C6 H6'\n" + c.list, 4);
    EXPECT_TRUE(result.ok) << c.list;
    EXPECT_EQ(result.transcript, c.transcript) << c.list;
    EXPECT_EQ(result.types, c.types) << c.list;
  }
}

TEST(ScatteringTypes, FormulaTimesZ) {
  struct Case {
    const char* formula;
    int z;
    Types types;
    const char* listing;
  };
  const std::vector<Case> cases = {
      {"C6 H6", 4, {"C 24", "H 24"}, "C   6.00:  H   6.00: "},
      {"C H0.5", 3, {"C 3", "H 1.5"}, "C   1.00:  H    .50: "},
      {"Fe0.5 Ni0.5", 2, {"Fe 1", "Ni 1"}, "Fe   .50:  Ni   .50: "},
      {"Na Cl", 1, {"Cl 1", "Na 1"}, "Cl  1.00:  Na  1.00: "},
      // A count that fills its listing field keeps a blank before it; the next entry follows it.
      {"Cu231.95 O1000.5", 1, {"O 1000.5", "Cu 231.95"}, "O 1000.50:  Cu 231.95: "},
  };
  for (const Case& c : cases) {
    const Result result = run(std::string("data_test\n_chemical_formula_sum '") + c.formula + "'\n", c.z);
    EXPECT_TRUE(result.ok) << c.formula;
    EXPECT_EQ(result.types, c.types) << c.formula;
    EXPECT_EQ(result.transcript, std::string("Chemical formula::\n") + c.listing + "\n") << c.formula;
  }
}

TEST(ScatteringTypes, FormulaItemsInTheirOrderAndOneLineOnly) {
  // The sum has no value, so the structural formula is used and the moiety is not looked at.
  const Result structural = run(
      "data_test\n_chemical_formula_sum ?\n_chemical_formula_structural 'C2 H6'\n_chemical_formula_moiety 'Na Cl'\n");
  EXPECT_EQ(structural.types, (Types{"C 2", "H 6"}));
  const Result moiety = run("data_test\n_chemical_formula_moiety 'Na Cl'\n");
  EXPECT_EQ(moiety.types, (Types{"Cl 1", "Na 1"}));

  const Result one_line = run("data_test\n_chemical_formula_sum\n;C6 H6\n;\n", 2);
  EXPECT_TRUE(one_line.ok);
  EXPECT_EQ(one_line.types, (Types{"C 12", "H 12"}));

  // A formula of two lines refuses the block; its first line is not used alone.
  const Result two_lines = run("data_test\n_chemical_formula_sum\n;C6 H6\n O2\n;\n");
  EXPECT_FALSE(two_lines.ok);
  EXPECT_EQ(two_lines.types, Types{});
  EXPECT_EQ(two_lines.transcript, "Chemical formula string too long. One line only\n");

  // An empty or all-blank formula is no formula: the next name is tried.
  for (const std::string blank : {"''", "'   '", "\n;\n;"}) {
    const Result next = run("data_test\n_chemical_formula_sum " + blank + "\n_chemical_formula_structural 'C2 H6'\n");
    EXPECT_TRUE(next.ok) << blank;
    EXPECT_EQ(next.types, (Types{"C 2", "H 6"})) << blank;
  }
  // The empty rest of the opening line counts as a line of its own, so C2 H6 below it is a second
  // line and the value is refused. In one_line the text follows the semicolon directly and passes.
  const Result below_its_opening = run("data_test\n_chemical_formula_sum\n;\nC2 H6\n;\n");
  EXPECT_FALSE(below_its_opening.ok);
  EXPECT_EQ(below_its_opening.transcript, "Chemical formula string too long. One line only\n");
  const Result only_blank = run("data_test\n_chemical_formula_sum ' '\n");
  EXPECT_FALSE(only_blank.ok);
  EXPECT_EQ(only_blank.transcript, "No chemical formula information found\n");

  const Result none = run("data_test\n_cell_formula_units_Z 4\n");
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.transcript, "No chemical formula information found\n");
}

// The parser ignores a number that has no symbol, so this parses with zero elements. That is a
// success with no types and not even the listing's heading, unlike a blank formula, which counts
// as absent and fails.
TEST(ScatteringTypes, FormulaWithoutElementsGivesNoTypes) {
  const Result result = run("data_test\n_chemical_formula_sum '2'\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.types, Types{});
  EXPECT_EQ(result.transcript, "");
}

// Compaction closes the gap in C 6 but cannot part H6O, where the count of H touches the symbol O.
// Only this failure adds the two lines of advice.
TEST(ScatteringTypes, FormulaFailuresShowTheCompactedFormula) {
  const Result syntax = run("data_test\n_chemical_formula_sum 'C 6  H6O'\n");
  EXPECT_FALSE(syntax.ok);
  EXPECT_EQ(syntax.types, Types{});
  EXPECT_EQ(syntax.transcript, std::string("\n") + padded("Syntax error in formula:", 26) + padded("C6 H6O", 80) +
                                   "\n"
                                   ":: Blanks must separate element fields,\n"
                                   ":: no blanks between element and index, eg P (C H3)3\n");

  // One formula for each remaining failure code. The last has 31 distinct elements, one more than
  // fit, and at 76 characters it stays within the 80 columns to which the message pads.
  const std::vector<std::pair<std::string, std::string>> failures = {
      {"Ca Cl2, H2 O", "Illegal special symbol in"},
      {"C  6 Xx", "Unrecognised element in"},
      {"(C H3", "Brackets not matched in"},
      {"C1.5.5", "Conversion error in"},
      {"B C D F H I K N O P S T U V W Y Ac Ag Al Am Ar As At Au Ba Be Bi Bk Br Ca Cd", "Too many different atoms"},
  };
  for (const auto& [formula, message] : failures) {
    const Result result = run("data_test\n_chemical_formula_sum '" + formula + "'\n");
    EXPECT_FALSE(result.ok) << formula;
    // Only this formula changes when compacted. A new entry with surplus blanks needs its
    // compacted form given here as well.
    std::string compacted = formula == "C  6 Xx" ? "C6 Xx" : formula;
    EXPECT_EQ(result.transcript, std::string("\n") + padded(message, 26) + padded(compacted, 80) + "\n") << formula;
  }
}

TEST(ScatteringTypes, FormulaIsReadInFull) {
  // 120 characters: the last element and the last digit of N16 are not lost.
  const std::string formula = "C60 H72 N16 O8 " + std::string(90, ' ') + "Cl2 Fe2 S4";
  ASSERT_EQ(formula.size(), 115u);
  // With the five leading blanks, Cl2 starts after 110 characters, so the last three elements
  // would be missing if only 80 columns were read.
  const Result result = run("data_test\n_chemical_formula_sum '     " + formula + "'\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.types, (Types{"C 60", "H 72", "O 8", "N 16", "S 4", "Cl 2", "Fe 2"}));
  // A failure shows a formula longer than 80 characters in full.
  const std::string bad = std::string(70, 'C') + " (H2 O" + std::string(20, ' ') + "N2 Xx";
  // Compacted, the formula still has 82 characters, so no padding follows it. The open bracket is
  // an error too, but the scan runs from right to left and meets Xx first.
  const Result failure = run("data_test\n_chemical_formula_sum '" + bad + "'\n");
  EXPECT_FALSE(failure.ok);
  EXPECT_EQ(failure.transcript,
            std::string("\n") + padded("Unrecognised element in", 26) + std::string(70, 'C') + " (H2 O N2 Xx\n");
}

TEST(ScatteringTypes, TwentyFiveElementsAreListedOnTwoLines) {
  const Result result =
      run("data_test\n_chemical_formula_sum 'B C D F H I K N O P S T U V W Y Ac Ag Al Am Ar As At Au Ba'\n");
  EXPECT_TRUE(result.ok);
  const std::vector<std::string> lines = lines_of(result.transcript);
  // The heading, a full line of 24 entries, and a line for the 25th.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Chemical formula::");
  EXPECT_EQ(lines[1],
            "C   1.00:  H   1.00:  O   1.00:  N   1.00:  S   1.00:  P   1.00: "
            " Ac  1.00:  Ag  1.00:  Al  1.00:  Am  1.00:  Ar  1.00:  As  1.00: "
            " At  1.00:  Au  1.00:  B   1.00:  Ba  1.00:  D   1.00:  F   1.00: "
            " I   1.00:  K   1.00:  T   1.00:  U   1.00:  V   1.00:  W   1.00: ");
  EXPECT_EQ(lines[2], "Y   1.00: ");
}

}  // namespace

}  // namespace composition
