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

struct Result {
  bool ok = false;
  std::vector<std::string> records;
  std::string transcript;
};

Result run(const std::string& cif, int formula_units = 1) {
  auto block = load(cif);
  Result result;
  result.ok = read_scattering_types(block->reader, block->console, formula_units, block->types);
  if (result.ok) composition_test::write_type_records(block->types, block->out);
  result.records = lines_of(block->out.text());
  result.transcript = block->console.transcript();
  return result;
}

std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

using Records = std::vector<std::string>;

TEST(ScatteringTypes, AtomTypeListInLoopOrderWhateverZ) {
  const Result result =
      run("data_test\n_chemical_formula_sum 'C6 H6'\n"
          "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 24\nH 32\nO 8\n",
          4);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.records, (Records{"SFAC     C    H    O ", "UNIT      24   32    8"}));
  EXPECT_EQ(result.transcript, "");  // no formula listing when the list is used
}

TEST(ScatteringTypes, ChargesAndLetterCaseOfTypeSymbols) {
  const Result result =
      run("data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\n"
          "cl 4\nCL 4\nFe2+ 2\nO2- 8\nCl- 2\nSi4+ 1\nC 3\nFE3+ 1\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.records[0], "SFAC     Cl   Cl   Fe   O    Cl   Si   C    Fe");
  EXPECT_EQ(result.transcript, "");
}

TEST(ScatteringTypes, SymbolThatDoesNotBeginWithALetterAbandonsTheBlock) {
  const Result result = run("data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 4\n2O 8\n");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.records, Records{});
  EXPECT_EQ(result.transcript, "Unacceptable atomic symbol 2o      \n");
}

std::string type_list(int types) {
  std::string cif = "data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\n";
  for (int k = 0; k < types; ++k) cif += std::string(element_table[static_cast<std::size_t>(k)]) + " 2\n";
  return cif;
}

TEST(ScatteringTypes, ThirtyTypesFitOneRecordAndAThirtyFirstAbandons) {
  const Result thirty = run(type_list(30));
  EXPECT_TRUE(thirty.ok);
  ASSERT_EQ(thirty.records.size(), 2u);
  EXPECT_EQ(thirty.records[0].size(), 156u);
  EXPECT_EQ(thirty.records[0].substr(0, 16), "SFAC     Ac   Ag");
  EXPECT_EQ(
      thirty.records[1], "UNIT   " + [] {
        std::string fields;
        for (int k = 0; k < 30; ++k) fields += "    2";
        return fields;
      }());

  const Result more = run(type_list(31));
  EXPECT_FALSE(more.ok);
  EXPECT_EQ(more.records, Records{});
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
    EXPECT_EQ(result.records, (Records{"SFAC     C    H ", "UNIT      24   24"})) << list;
    EXPECT_EQ(result.transcript, "Chemical formula::\nC   6.00:  H   6.00: \n") << list;
  }
}

TEST(ScatteringTypes, NumberInCellApartFromTheSymbolsIsNotUsed) {
  const std::string warning = "Warning: _atom_type_number_in_cell is not in the loop of _atom_type_symbol; not used\n";
  const std::string listing = "Chemical formula::\nC   6.00:  H   6.00: \n";
  struct Case {
    std::string list;
    std::string transcript;
    Records records;
  };
  const std::vector<Case> cases = {
      {"loop_\n_atom_type_symbol\nC\nH\n_atom_type_number_in_cell 24\n",
       warning + listing,
       {"SFAC     C    H ", "UNIT      24   24"}},
      {"_atom_type_symbol C\nloop_\n_atom_type_number_in_cell\n24\n32\n",
       warning + listing,
       {"SFAC     C    H ", "UNIT      24   24"}},
      {"_atom_type_symbol Cu\n_atom_type_number_in_cell 2\n", "", {"SFAC     Cu", "UNIT       2"}},  // one type
  };
  for (const Case& c : cases) {
    const Result result = run("data_test\n_chemical_formula_sum 'C6 H6'\n" + c.list, 4);
    EXPECT_TRUE(result.ok) << c.list;
    EXPECT_EQ(result.transcript, c.transcript) << c.list;
    EXPECT_EQ(result.records, c.records) << c.list;
  }
}

TEST(ScatteringTypes, FormulaTimesZInIntegerOrRealForm) {
  struct Case {
    const char* formula;
    int z;
    Records records;
    const char* listing;
  };
  const std::vector<Case> cases = {
      {"C6 H6", 4, {"SFAC     C    H ", "UNIT      24   24"}, "C   6.00:  H   6.00: "},
      {"C H0.5", 3, {"SFAC     C    H ", "UNIT       3.0    1.5"}, "C   1.00:  H    .50: "},
      {"Fe0.5 Ni0.5", 2, {"SFAC     Fe   Ni", "UNIT       1    1"}, "Fe   .50:  Ni   .50: "},
      {"Na Cl", 1, {"SFAC     Cl   Na", "UNIT       1    1"}, "Cl  1.00:  Na  1.00: "},
      // A count that fills its listing field keeps a blank before it; the next entry follows it.
      {"Cu231.95 O1000.5", 1, {"SFAC     O    Cu", "UNIT    1000.5  231.9"}, "O 1000.50:  Cu 231.95: "},
  };
  for (const Case& c : cases) {
    const Result result = run(std::string("data_test\n_chemical_formula_sum '") + c.formula + "'\n", c.z);
    EXPECT_TRUE(result.ok) << c.formula;
    EXPECT_EQ(result.records, c.records) << c.formula;
    EXPECT_EQ(result.transcript, std::string("Chemical formula::\n") + c.listing + "\n") << c.formula;
  }
}

TEST(ScatteringTypes, WholeNumbersWithinAMillionthAboveOnly) {
  const std::string list = "data_test\nloop_\n_atom_type_symbol\n_atom_type_number_in_cell\n";
  // 3.0000005 is a millionth above 3: whole. 2.9999997 is just below 3: its remainder is near 1.
  EXPECT_EQ(run(list + "C 3.0000005\n").records[1], "UNIT       3");
  EXPECT_EQ(run(list + "C 3.0000005\nH 2.9999997\n").records[1], "UNIT       3.0    3.0");
}

TEST(ScatteringTypes, FormulaItemsInTheirOrderAndOneLineOnly) {
  // The sum has no value, so the structural formula is used and the moiety is not looked at.
  const Result structural = run(
      "data_test\n_chemical_formula_sum ?\n_chemical_formula_structural 'C2 H6'\n_chemical_formula_moiety 'Na Cl'\n");
  EXPECT_EQ(structural.records, (Records{"SFAC     C    H ", "UNIT       2    6"}));
  const Result moiety = run("data_test\n_chemical_formula_moiety 'Na Cl'\n");
  EXPECT_EQ(moiety.records, (Records{"SFAC     Cl   Na", "UNIT       1    1"}));

  const Result one_line = run("data_test\n_chemical_formula_sum\n;C6 H6\n;\n", 2);
  EXPECT_TRUE(one_line.ok);
  EXPECT_EQ(one_line.records, (Records{"SFAC     C    H ", "UNIT      12   12"}));

  const Result two_lines = run("data_test\n_chemical_formula_sum\n;C6 H6\n O2\n;\n");
  EXPECT_FALSE(two_lines.ok);
  EXPECT_EQ(two_lines.records, Records{});
  EXPECT_EQ(two_lines.transcript, "Chemical formula string too long. One line only\n");

  // An empty or all-blank formula is no formula: the next name is tried.
  for (const std::string blank : {"''", "'   '", "\n;\n;"}) {
    const Result next = run("data_test\n_chemical_formula_sum " + blank + "\n_chemical_formula_structural 'C2 H6'\n");
    EXPECT_TRUE(next.ok) << blank;
    EXPECT_EQ(next.records, (Records{"SFAC     C    H ", "UNIT       2    6"})) << blank;
  }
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

TEST(ScatteringTypes, FormulaWithoutElementsGivesEmptyRecords) {
  const Result result = run("data_test\n_chemical_formula_sum '2'\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.records, (Records{"SFAC  ", "UNIT   "}));
  EXPECT_EQ(result.transcript, "");
}

TEST(ScatteringTypes, FormulaFailuresShowTheCompactedFormula) {
  const Result syntax = run("data_test\n_chemical_formula_sum 'C 6  H6O'\n");
  EXPECT_FALSE(syntax.ok);
  EXPECT_EQ(syntax.records, Records{});
  EXPECT_EQ(syntax.transcript, std::string("\n") + padded("Syntax error in formula:", 26) + padded("C6 H6O", 80) +
                                   "\n"
                                   ":: Blanks must separate element fields,\n"
                                   ":: no blanks between element and index, eg P (C H3)3\n");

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
    std::string compacted = formula == "C  6 Xx" ? "C6 Xx" : formula;
    EXPECT_EQ(result.transcript, std::string("\n") + padded(message, 26) + padded(compacted, 80) + "\n") << formula;
  }
}

TEST(ScatteringTypes, FormulaIsReadInFull) {
  // 120 characters: the last element and the last digit of N16 are not lost.
  const std::string formula = "C60 H72 N16 O8 " + std::string(90, ' ') + "Cl2 Fe2 S4";
  ASSERT_EQ(formula.size(), 115u);
  const Result result = run("data_test\n_chemical_formula_sum '     " + formula + "'\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.records,
            (Records{"SFAC     C    H    O    N    S    Cl   Fe", "UNIT      60   72    8   16    4    2    2"}));
  // A failure shows a formula longer than 80 characters in full.
  const std::string bad = std::string(70, 'C') + " (H2 O" + std::string(20, ' ') + "N2 Xx";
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
