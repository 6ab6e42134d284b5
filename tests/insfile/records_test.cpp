// Record layouts of the instruction file.
#include "insfile/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace insfile {

namespace {

TEST(Records, CellLineOfTheWorkedExample) {
  EXPECT_EQ(cell_record(0.71073f, {10.123f, 11.2f, 12.3456f, 90.0f, 101.23f, 90.0f}).view(),
            "CELL     .71073  10.1230  11.2000  12.3456   90.000  101.230   90.000");
  EXPECT_EQ(zerr_record(4, {0.0005f, 0.0f, 0.0012f, 0.0f, 0.02f, 0.0f}).view(),
            "ZERR    4          .0005    .0000    .0012     .000     .020     .000");
  EXPECT_EQ(latt_record(-7).view(), "LATT   -7");
  EXPECT_EQ(latt_record(1).view(), "LATT    1");
  EXPECT_EQ(title_record("TITL    test in space group P 21/c").view().size(), 80u);
}

TEST(Records, SfacAndUnitWithThirtyTypes) {
  std::vector<std::string_view> symbols(30, "Cl");
  symbols[0] = "C       ";
  std::vector<float> whole(30, 24.0f);
  const std::string sfac(sfac_record(symbols).view());
  EXPECT_EQ(sfac.size(), 156u);
  EXPECT_EQ(sfac.substr(0, 16), "SFAC     C    Cl");
  EXPECT_EQ(unit_record(whole, true).view().size(), 157u);
  EXPECT_EQ(unit_record(whole, false).view().size(), 217u);
  EXPECT_EQ(unit_record(std::vector<float>{3.0f, 1.5f}, false).view(), "UNIT       3.0    1.5");
  EXPECT_EQ(unit_record(std::vector<float>{24.0f, 32.0f}, true).view(), "UNIT      24   32");
  EXPECT_EQ(sfac_record({}).view(), "SFAC  ");
  EXPECT_EQ(unit_record({}, true).view(), "UNIT   ");
}

TEST(Records, AtomRecordsCutTheLabelAndSplitAnisotropicAtoms) {
  AtomRecordValues atom{"C12A1   ", 1, {0.1234f, -0.05f, 0.5f}, 11.0f, {0.05f, 0, 0, 0, 0, 0}};
  EXPECT_EQ(isotropic_atom_record(atom).view(), "C12A    1    .12340   -.05000    .50000  11.00000    .05000");
  atom.label = "O1";
  atom.type_number = 3;
  atom.displacements = {0.021f, 0.022f, 0.023f, -0.001f, 0.002f, 0.0f};
  const auto lines = anisotropic_atom_records(atom);
  EXPECT_EQ(lines[0].view(), "O1      3    .12340   -.05000    .50000  11.00000    .02100    .02200 =");
  EXPECT_EQ(lines[1].view(), "         .02300   -.00100    .00200    .00000");
  EXPECT_EQ(lines[0].view().size(), 71u);
  EXPECT_EQ(lines[1].view().size(), 45u);
  // A UTF-8 label keeps the whole characters of its four bytes, padded with blanks: O and beta of
  // O-beta-gamma; a byte that begins no whole character is one byte.
  atom.label = "O\xCE\xB2\xCE\xB3   ";
  EXPECT_EQ(isotropic_atom_record(atom).view().substr(0, 9), "O\xCE\xB2     3");
  atom.label = "C\xE9XY";
  EXPECT_EQ(isotropic_atom_record(atom).view().substr(0, 9), "C\xE9XY    3");
}

TEST(Records, NumbersWiderThanTheirFieldsStayApart) {
  struct Case {
    std::string record;
    const char* expected;
  };
  const AtomRecordValues wide_u{
      "O1", 3, {0.5f, 0.5f, 0.5f}, 11.0f, {369.0f, -167.0f, -167.0f, -23.0f, -125.0f, -1000.0f}};
  const auto aniso = anisotropic_atom_records(wide_u);
  const Case cases[] = {
      // Wider than its field or touching the value before: one blank before it; the values after it
      // keep their columns while they still have a blank before them.
      {std::string(cell_record(0.71073f, {10.0f, 11.0f, 1234.5f, 90.0f, 90.0f, 90.0f})),
       "CELL     .71073  10.0000  11.0000 1234.5000  90.000   90.000   90.000"},
      {std::string(cell_record(0.71073f, {10000.0f, 11.0f, 12.0f, 90.0f, 90.0f, 90.0f})),
       "CELL     .71073 10000.0000 11.0000 12.0000   90.000   90.000   90.000"},
      {std::string(zerr_record(128, {0.0005f, 0.0f, 0.0012f, 0.0f, 0.02f, 0.0f})),
       "ZERR   128         .0005    .0000    .0012     .000     .020     .000"},
      {std::string(zerr_record(-10, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})),
       "ZERR   -10         .0000    .0000    .0000     .000     .000     .000"},
      {std::string(latt_record(-10)), "LATT   -10"},
      {std::string(latt_record(-1)), "LATT   -1"},  // as wide as its field, after a blank
      // As wide as its field but touching the type number: one column later, and the next value
      // keeps its column.
      {std::string(isotropic_atom_record({"C1", 1, {1234.5f, 0.2f, 0.3f}, 11.0f, {0.05f, 0, 0, 0, 0, 0}})),
       "C1      1 1234.50000   .20000    .30000  11.00000    .05000"},
      {std::string(aniso[0]), "O1      3    .50000    .50000    .50000  11.00000 369.00000 -167.00000 ="},
      // A continuation line keeps its leading blanks; each later value that touches the one before
      // moves one column past it.
      {std::string(aniso[1]), "     -167.00000 -23.00000 -125.00000 -1000.00000"},
      {std::string(unit_record(std::vector<float>{123456.0f, 2.0f}, true)), "UNIT   123456   2"},
      {std::string(unit_record(std::vector<float>{1234567.0f, 1.5f}, false)), "UNIT   1234567.0  1.5"},
      {std::string(isotropic_atom_record({"C1", 123, {0.1f, 0.2f, 0.3f}, 11.0f, {0.05f, 0, 0, 0, 0, 0}})),
       "C1     123   .10000    .20000    .30000  11.00000    .05000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record, c.expected);
}

}  // namespace

}  // namespace insfile
