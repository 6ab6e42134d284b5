// The writer's parts: each record's exact columns, written from the part of the structure it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/instruction_writer.h"
#include "support/record_capture.h"
#include "support/scripted_console.h"
#include "support/text_lines.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_parser.h"

namespace run {

namespace {

using Records = std::vector<std::string>;

/// The records one part of the writer writes.
template <typename Part>
Records records_of(void (*write)(const Part&, platform::RecordWriter&), const Part& part) {
  test_support::RecordCapture out;
  write(part, out);
  return test_support::lines_of(out.text());
}

/// A structure at its initial values, kept off the stack.
std::unique_ptr<structure_data> fresh_structure() {
  auto data = std::make_unique<structure_data>();
  initialise_structure_data(*data);
  return data;
}

/// CELL and ZERR of the wavelength, the cell, Z and the uncertainties.
Records cell_records(float wavelength, const std::array<float, 6>& cell, int formula_units,
                     const std::array<float, 6>& cell_su) {
  auto data = fresh_structure();
  data->wavelength = wavelength;
  data->cell = cell;
  data->formula_units = formula_units;
  data->cell_su = cell_su;
  return records_of(write_cell, *data);
}

/// LATT and the SYMM records of the operator texts, every one of them selected.
Records symmetry_records(int lattice_code, const std::vector<std::string>& texts = {}) {
  auto symmetry = std::make_unique<symmetry::BlockSymmetry>();
  symmetry::initialise_block_symmetry(*symmetry);
  symmetry->lattice_code = lattice_code;
  test_support::ScriptedConsole console;
  symmetry::OperatorParser parser(console);
  for (const std::string& text : texts) {
    text::FixedText<symmetry::operator_text_length> field(text);
    EXPECT_TRUE(parser.parse(field, symmetry->operators)) << text;
  }
  for (std::size_t slot = 1; slot < symmetry->operators.operator_count; ++slot)
    symmetry->operators.slots[slot].symm = true;
  return records_of(write_symmetry, *symmetry);
}

/// SFAC and UNIT of the types with their contents.
Records type_records(const std::vector<std::string>& symbols, const std::vector<float>& contents) {
  composition::ScatteringTypes types;
  types.count = symbols.size();
  for (std::size_t k = 0; k < symbols.size(); ++k) types.types[k] = {text::FixedText<8>(symbols[k]), contents[k], 0.0f};
  return records_of(write_scattering_types, types);
}

struct Site {
  std::string label;
  int type_number;
  std::array<float, 3> coordinates;
  float occupancy;  // as the CIF gives it, on a site of order 1: the record holds 10 + occupancy
  composition::Displacements displacements;
};

/// The atom records of the sites.
Records atom_records(const std::vector<Site>& sites) {
  auto atoms = std::make_unique<composition::AtomSites>();
  atoms->count = sites.size();
  for (std::size_t a = 0; a < sites.size(); ++a) {
    composition::AtomSite& site = atoms->sites[a];
    site.label = text::FixedText<8>(sites[a].label);
    site.type = sites[a].type_number;
    site.coordinates = sites[a].coordinates;
    site.occupancy = sites[a].occupancy;
    site.site_order = 1;
    site.displacements = sites[a].displacements;
  }
  return records_of(write_atoms, *atoms);
}

TEST(InstructionRecords, CellLineOfTheWorkedExample) {
  EXPECT_EQ(cell_records(0.71073f, {10.123f, 11.2f, 12.3456f, 90.0f, 101.23f, 90.0f}, 4,
                         {0.0005f, 0.0f, 0.0012f, 0.0f, 0.02f, 0.0f}),
            (Records{"CELL     .71073  10.1230  11.2000  12.3456   90.000  101.230   90.000",
                     "ZERR    4          .0005    .0000    .0012     .000     .020     .000"}));
  EXPECT_EQ(symmetry_records(-7), Records{"LATT   -7"});
  EXPECT_EQ(symmetry_records(1), Records{"LATT    1"});
  auto data = fresh_structure();
  data->block_name = text::FixedText<32>("test");
  data->symbol = text::FixedText<symmetry::space_group_symbol_length>("P 21/c");
  const Records title = records_of(write_title, *data);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].size(), 80u);
  EXPECT_EQ(title[0].substr(0, 30), "TITL    test in space group P ");
}

TEST(InstructionRecords, SfacAndUnitWithThirtyTypes) {
  std::vector<std::string> symbols(30, "Cl");
  symbols[0] = "C";
  const Records whole = type_records(symbols, std::vector<float>(30, 24.0f));
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[0].size(), 156u);
  EXPECT_EQ(whole[0].substr(0, 16), "SFAC     C    Cl");
  EXPECT_EQ(whole[1].size(), 157u);
  // One count that is not whole puts them all in the real form.
  std::vector<float> real(30, 24.0f);
  real[29] = 24.5f;
  EXPECT_EQ(type_records(symbols, real)[1].size(), 217u);
  EXPECT_EQ(type_records({"C", "H"}, {3.0f, 1.5f})[1], "UNIT       3.0    1.5");
  EXPECT_EQ(type_records({"C", "H"}, {24.0f, 32.0f})[1], "UNIT      24   32");
  EXPECT_EQ(type_records({}, {}), (Records{"SFAC  ", "UNIT   "}));
}

TEST(InstructionRecords, UnitIsWholeWithinAMillionthAboveOnly) {
  // 3.0000005 is a millionth above 3: whole. 2.9999997 is just below 3: its remainder is near 1.
  EXPECT_EQ(type_records({"C"}, {3.0000005f})[1], "UNIT       3");
  EXPECT_EQ(type_records({"C", "H"}, {3.0000005f, 2.9999997f})[1], "UNIT       3.0    3.0");
}

TEST(InstructionRecords, AtomRecordsCutTheLabelAndSplitAnisotropicAtoms) {
  EXPECT_EQ(atom_records({{"C12A1", 1, {0.1234f, -0.05f, 0.5f}, 1.0f, {0.05f, 0, 0, 0, 0, 0}}}),
            Records{"C12A    1    .12340   -.05000    .50000  11.00000    .05000"});
  const Records lines =
      atom_records({{"O1", 3, {0.1234f, -0.05f, 0.5f}, 1.0f, {0.021f, 0.022f, 0.023f, -0.001f, 0.002f, 0.0f}}});
  EXPECT_EQ(lines, (Records{"O1      3    .12340   -.05000    .50000  11.00000    .02100    .02200 =",
                            "         .02300   -.00100    .00200    .00000"}));
  EXPECT_EQ(lines[0].size(), 71u);
  EXPECT_EQ(lines[1].size(), 45u);
  // A UTF-8 label keeps the whole characters of its four bytes, padded with blanks: O and beta of
  // O-beta-gamma; a byte that begins no whole character is one byte.
  EXPECT_EQ(atom_records({{"O\xCE\xB2\xCE\xB3", 3, {0, 0, 0}, 1.0f, {0.05f, 0, 0, 0, 0, 0}}})[0].substr(0, 9),
            "O\xCE\xB2     3");
  EXPECT_EQ(atom_records({{"C\xE9XY", 3, {0, 0, 0}, 1.0f, {0.05f, 0, 0, 0, 0, 0}}})[0].substr(0, 9), "C\xE9XY    3");
  // U11 alone is written as Uiso; any value beyond it makes the atom anisotropic.
  EXPECT_EQ(atom_records({{"H1", 2, {0, 0, 0}, 1.0f, {0.01f, 0, 0, 0, 0, 0}},
                          {"H2", 2, {0, 0, 0}, 1.0f, {0.01f, 0, 0, 0, 0, -0.001f}}}),
            (Records{"H1      2    .00000    .00000    .00000  11.00000    .01000",
                     "H2      2    .00000    .00000    .00000  11.00000    .01000    .00000 =",
                     "         .00000    .00000    .00000   -.00100"}));
}

TEST(InstructionRecords, NumbersWiderThanTheirFieldsStayApart) {
  struct Case {
    std::string record;
    const char* expected;
  };
  const Records aniso =
      atom_records({{"O1", 3, {0.5f, 0.5f, 0.5f}, 1.0f, {369.0f, -167.0f, -167.0f, -23.0f, -125.0f, -1000.0f}}});
  const std::array<float, 6> su = {0.0005f, 0.0f, 0.0012f, 0.0f, 0.02f, 0.0f};
  const Case cases[] = {
      // Wider than its field or touching the value before: one blank before it; the values after it
      // keep their columns while they still have a blank before them.
      {cell_records(0.71073f, {10.0f, 11.0f, 1234.5f, 90.0f, 90.0f, 90.0f}, 1, su)[0],
       "CELL     .71073  10.0000  11.0000 1234.5000  90.000   90.000   90.000"},
      {cell_records(0.71073f, {10000.0f, 11.0f, 12.0f, 90.0f, 90.0f, 90.0f}, 1, su)[0],
       "CELL     .71073 10000.0000 11.0000 12.0000   90.000   90.000   90.000"},
      {cell_records(0.71073f, structure_data::default_cell, 128, su)[1],
       "ZERR   128         .0005    .0000    .0012     .000     .020     .000"},
      {cell_records(0.71073f, structure_data::default_cell, -10, {})[1],
       "ZERR   -10         .0000    .0000    .0000     .000     .000     .000"},
      {symmetry_records(-10)[0], "LATT   -10"},
      {symmetry_records(-1)[0], "LATT   -1"},  // as wide as its field, after a blank
      // As wide as its field but touching the type number: one column later, and the next value
      // keeps its column.
      {atom_records({{"C1", 1, {1234.5f, 0.2f, 0.3f}, 1.0f, {0.05f, 0, 0, 0, 0, 0}}})[0],
       "C1      1 1234.50000   .20000    .30000  11.00000    .05000"},
      {aniso[0], "O1      3    .50000    .50000    .50000  11.00000 369.00000 -167.00000 ="},
      // A continuation line keeps its leading blanks; each later value that touches the one before
      // moves one column past it.
      {aniso[1], "     -167.00000 -23.00000 -125.00000 -1000.00000"},
      {type_records({"C", "H"}, {123456.0f, 2.0f})[1], "UNIT   123456   2"},
      {type_records({"C", "H"}, {1234567.0f, 1.5f})[1], "UNIT   1234567.0  1.5"},
      {atom_records({{"C1", 123, {0.1f, 0.2f, 0.3f}, 1.0f, {0.05f, 0, 0, 0, 0, 0}}})[0],
       "C1     123   .10000    .20000    .30000  11.00000    .05000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record, c.expected);
}

TEST(InstructionRecords, LongOperatorTextsAreHeldWholeAndSplitAfterARow) {
  // 80 characters of text: split after row 2, the rest behind four blanks.
  EXPECT_EQ(symmetry_records(-1, {"1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z"}),
            (Records{
                "LATT   -1",
                "SYMM     1/12 + 2.5X - 1.5Y +  .5Z, 1/12 + 2.5X - 1.5Y +  .5Z, =",
                "     1/12 + 2.5X - 1.5Y +  .5Z",
            }));

  // Exactly 80 columns stay on one line.
  const Records full = symmetry_records(-1, {"1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z,1/2+2.5x-1.5y"});
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[1].size(), 80u);

  // Rows 1 and 2 together do not fit within 78 columns: split after row 1.
  EXPECT_EQ(symmetry_records(-1, {"1/12+12345.5x-12345.5y+12345.5z,1/12+12345.5x-12345.5y+12345.5z,z"}),
            (Records{
                "LATT   -1",
                "SYMM     1/12 + 12345.5X - 12345.5Y + 12345.5Z, =",
                "     1/12 + 12345.5X - 12345.5Y + 12345.5Z, + Z",
            }));
}

}  // namespace

}  // namespace run
