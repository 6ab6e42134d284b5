// The sections of one block read into its structure: the values the writer takes, and where a
// block is abandoned or ends the run.
#include "run/block_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cifreader/cif_reader.h"
#include "run/instruction_writer.h"
#include "run/structure_data.h"
#include "run_fixture.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"
#include "symmetry/operator_row.h"

namespace run {

namespace {

using run_test::mini_block;
using run_test::with;

/// The first block of a CIF read as the run reads it; large, so kept off the stack.
struct Read {
  // Members are initialised in the order they are declared, so console and files must stay above
  // reader and parser, whose initialisers use them.
  test_support::ScriptedConsole console;
  test_support::MemoryFileSystem files;
  cifreader::CifReader reader{console, files};
  symmetry::OperatorParser parser{console};
  structure_data data;
  BlockResult result = BlockResult::abandoned;
};

// Each call builds its own reader, console and structure, so nothing carries over from one case to
// the next. The order matters: the file is added before it is opened, a block is selected before
// its items are read, and the structure is initialised before read_block fills it.
std::unique_ptr<Read> read(const std::string& cif) {
  auto read = std::make_unique<Read>();
  read->files.add_file("t.cif", cif);
  read->reader.open_("t.cif");
  // A blank name asks for the next block, which straight after open_ is the first one, whatever it
  // is called.
  read->reader.block_(" ");
  initialise_structure_data(read->data);
  read->result = read_block(read->reader, read->console, read->parser, read->data);
  return read;
}

std::vector<std::string> labels_of(const composition::AtomSites& atoms) {
  std::vector<std::string> labels;
  for (const composition::AtomSite& site : atoms.filled()) labels.emplace_back(site.label.trimmed());
  return labels;
}

/// The contents of UNIT, one per scattering type.
std::vector<float> unit_of(const composition::ScatteringTypes& types) {
  std::vector<float> contents;
  for (const composition::ScatteringType& type : types.filled()) contents.push_back(type.cell_content);
  return contents;
}

/// Values read from decimal texts, to within four units in the last place.
template <std::size_t N>
void expect_values(const std::array<float, N>& actual, const std::array<float, N>& expected, const char* what) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " " << i;
}

// Counts the operators flagged for a SYMM record. Slot 0 is passed over: it holds the first
// operator listed, the identity in these blocks. With a count of 0 or 1 the loop does not run and
// the result is 0.
int symm_count(const symmetry::BlockSymmetry& symmetry) {
  int count = 0;
  for (std::size_t slot = 1; slot < symmetry.operators.operator_count; ++slot) {
    if (symmetry.operators.slots[slot].symm) ++count;
  }
  return count;
}

TEST(ReadBlock, EveryPartOfACompleteBlock) {
  const auto r = read(mini_block);
  // An assertion that stops the test, since the values below mean something only for a block read
  // to its end.
  ASSERT_EQ(r->result, BlockResult::complete);
  // The whole transcript is compared, so a warning added for an ordinary block would fail here.
  EXPECT_EQ(r->console.transcript(), "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \n");
  const structure_data& d = r->data;
  EXPECT_EQ(d.block_name.trimmed(), "mini");
  EXPECT_EQ(d.symbol.trimmed(), "P -1");
  expect_values(d.cell, {5.1234f, 6.2f, 7.35f, 90.0f, 101.23f, 90.0f}, "cell");
  // The entries run parallel to the cell: a, b, c, then the angles. An edge written without an
  // uncertainty, as c is with 7.35, gets 0.
  expect_values(d.cell_su, {0.0005f, 0.1f, 0.0f, 0.0f, 0.02f, 0.0f}, "su");
  EXPECT_EQ(d.wavelength, 1.54178f);
  EXPECT_EQ(d.formula_units, 2);
  EXPECT_EQ(d.symmetry.operators.operator_count, 2u);
  EXPECT_EQ(d.symmetry.operators.slots[1].text.trimmed(), "-x, -y, -z");  // as the CIF gives it
  EXPECT_EQ(d.symmetry.lattice_code, 1);                                  // the inversion comes with LATT
  EXPECT_EQ(symm_count(d.symmetry), 0);
  // The site symmetry group counts the inversion as well, although it has no SYMM record: identity
  // and inversion make 2.
  EXPECT_EQ(d.symmetry.site_symmetry.group.operation_count, 2u);
  ASSERT_EQ(d.scattering.count, 3u);
  EXPECT_EQ(d.scattering.types[0].symbol.trimmed(), "C");
  EXPECT_EQ(d.scattering.types[1].symbol.trimmed(), "H");
  EXPECT_EQ(d.scattering.types[2].symbol.trimmed(), "O");
  // The contents of UNIT: the formula times Z.
  EXPECT_TRUE(d.scattering.contents_from_formula);
  EXPECT_EQ(d.scattering.types[1].formula_count, 4.0f);  // as read, before Z
  EXPECT_FALSE(d.atoms.cut);
  // With Z = 2, the counts 2, 4 and 1 of C2 H4 O become 4, 8 and 2.
  EXPECT_EQ(d.scattering.types[0].cell_content, 4.0f);
  EXPECT_EQ(d.scattering.types[1].cell_content, 8.0f);
  EXPECT_EQ(d.scattering.types[2].cell_content, 2.0f);
  const composition::AtomSites& a = d.atoms;
  EXPECT_EQ(labels_of(a), (std::vector<std::string>{"C1", "O1", "H1A"}));
  // A site's type is numbered from 1, so it is one more than the index into scattering.types: O1
  // has type 3, which is types[2]. H1A finds H in spite of the digit and letter that follow.
  EXPECT_EQ(a.sites[0].type, 1);
  EXPECT_EQ(a.sites[1].type, 3);
  EXPECT_EQ(a.sites[2].type, 2);
  expect_values(a.sites[1].coordinates, {0.5f, -0.25f, 0.75f}, "coordinates");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(a.sites[i].occupancy, 1.0f) << i;  // none given
    EXPECT_EQ(a.sites[i].site_order, 1) << i;    // general positions
    // The code is 10 plus the occupancy divided by the site order, here 10 + 1/1 = 11.
    EXPECT_EQ(coded_occupancy(a.sites[i]), 11.0f) << i;
  }
  // An isotropic value fills the first element and leaves the other five at zero.
  expect_values(a.sites[0].displacements, {0.02f, 0, 0, 0, 0, 0}, "displacements");
  EXPECT_EQ(a.sites[2].displacements, composition::AtomSites::default_displacements);  // "?" gives 0.05
}

TEST(ReadBlock, PartsThatDependOnTheBlock) {
  struct Case {
    const char* why;
    std::string cif;
    std::string transcript;
    // A std::function lets lambdas, each of a type of its own, stand in one table.
    std::function<void(const structure_data&)> check;
  };
  const std::string formula_listing = "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \n";
  // A lambda called on the spot, so that the text can be built in steps and still be const. The
  // new occupancy column is the sixth of the loop, so all three rows must gain a value or the
  // loop's values would no longer fall into their columns.
  const std::string on_the_centre = [] {
    std::string cif =
        with(mini_block, "_atom_site_U_iso_or_equiv\n", "_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n");
    // The point 0, 0.5, 0 goes to 0, -0.5, 0 under the inversion, which is the same point one cell
    // along b. Two operations therefore leave C1 in place.
    cif = with(cif, "C1 0.1 0.2 0.3 0.02\n", "C1 0 0.5 0 0.02 0.5\n");
    cif = with(cif, "O1 0.5 -0.25 0.75 0.03\n", "O1 0.5 -0.25 0.75 0.03 .\n");
    return with(cif, "H1A 0.111 0.222 0.333 ?\n", "H1A 0.111 0.222 0.333 ? 0.25\n");
  }();
  const std::vector<Case> cases = {
      {"an atom on the inversion centre: k = 2 divides its occupancy", on_the_centre, formula_listing,
       [](const structure_data& d) {
         const composition::AtomSites& a = d.atoms;
         EXPECT_EQ(a.sites[0].occupancy, 0.5f);
         EXPECT_EQ(a.sites[0].site_order, 2);
         // 10 + 0.5/2 = 10.25. H1A below reaches the same code another way, as 10 + 0.25/1, which
         // is why the occupancy and site order are compared separately too.
         EXPECT_EQ(coded_occupancy(a.sites[0]), 10.25f);
         EXPECT_EQ(a.sites[1].occupancy, 1.0f);  // "." is no value
         EXPECT_EQ(a.sites[1].site_order, 1);
         EXPECT_EQ(a.sites[2].occupancy, 0.25f);
         EXPECT_EQ(coded_occupancy(a.sites[2]), 10.25f);
       }},
      {"no wavelength: the default", with(mini_block, "_diffrn_radiation_wavelength  1.54178\n", ""),
       "Wavelength not found. Assumed to be 0.71073 A\n" + formula_listing,
       [](const structure_data& d) { EXPECT_EQ(d.wavelength, 0.71073f); }},
      {"a polar group: negative lattice code, one SYMM operator",
       with(with(mini_block, "'P -1'", "'P 21'"), "'-x, -y, -z'", "'-x, y+1/2, -z'"), formula_listing,
       [](const structure_data& d) {
         // The sign tells whether the inversion is present and the number gives the lattice: -1 is
         // primitive without inversion, where 'P -1' gave 1.
         EXPECT_EQ(d.symmetry.lattice_code, -1);
         EXPECT_EQ(symm_count(d.symmetry), 1);
         // A row holds the factors of x, y and z and then the translation, so y+1/2 becomes 0, 1,
         // 0, 0.5.
         EXPECT_EQ(d.symmetry.operators.slots[1].op[1], (std::array<float, 4>{0, 1, 0, 0.5f}));
       }},
      {"a centred lattice: the centring operator has no SYMM record",
       with(with(mini_block, "'P -1'", "'C -1'"), "'-x, -y, -z'", "'-x, -y, -z'\n'x+1/2, y+1/2, z'"), formula_listing,
       [](const structure_data& d) {
         EXPECT_EQ(d.symmetry.lattice_code, 7);
         EXPECT_EQ(d.symmetry.operators.operator_count, 3u);
         EXPECT_EQ(symm_count(d.symmetry), 0);
         // Three operators are listed but the group has four: the inversion combined with the
         // centring gives -x+1/2, -y+1/2, -z, which the block leaves out.
         EXPECT_EQ(d.symmetry.site_symmetry.group.operation_count, 4u);
       }},
      {"an atom-type list gives the contents of UNIT as they stand, whatever Z",
       mini_block + "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nC 4\nH 7.5\nO 2\n", "",
       [](const structure_data& d) {
         EXPECT_EQ(d.scattering.count, 3u);
         // With the type list present the formula is not used: its listing is missing from the
         // transcript, the formula count stays 0, and 7.5 is not doubled by Z = 2.
         EXPECT_FALSE(d.scattering.contents_from_formula);
         EXPECT_EQ(d.scattering.types[1].formula_count, 0.0f);
         EXPECT_EQ(d.scattering.types[1].cell_content, 7.5f);
       }},
      {"a formula that is the cell's content: UNIT takes its counts without Z, after the atoms' warnings",
       with(with(mini_block, "'C2 H4 O'", "'C2 H2 O2'"), "C1 0.1 ", "C1 5.1 "),
       "Chemical formula::\nC   2.00:  H   2.00:  O   2.00: \n"
       "Warning: atom C1 lies outside the cell; moved by whole cell translations\n"
       "Warning: the formula is the cell's content, not one formula unit's; UNIT not multiplied by Z\n",
       [](const structure_data& d) {
         EXPECT_FALSE(d.symmetry.not_a_group);
         EXPECT_EQ(d.symmetry.site_symmetry.group.operation_count, 2u);
         EXPECT_TRUE(d.scattering.contents_from_formula);
         EXPECT_EQ(d.scattering.types[1].formula_count, 2.0f);
         // C1, O1 and H1A are in general positions, so two operations give 2 C, 2 H and 2 O in the
         // cell. That equals the formula, so the counts stay 2 and are not doubled to 4.
         EXPECT_EQ(unit_of(d.scattering), (std::vector<float>{2, 2, 2}));
       }},
      {"the same content in operators that do not form a group: UNIT is Z times the counts",
       with(with(mini_block, "'C2 H4 O'", "'C4 H4 O4'"), "'-x, -y, -z'", "'-x, -y, -z'\n'-x, y+1/3, -z'"),
       "Warning: the symmetry operators do not form a group\nChemical formula::\nC   4.00:  H   4.00:  O   4.00: \n",
       [](const structure_data& d) {
         EXPECT_TRUE(d.symmetry.not_a_group);
         EXPECT_EQ(d.symmetry.site_symmetry.group.operation_count, 4u);  // each site would give 4 atoms
         // Four operations on three general sites would give C4 H4 O4, equal to the formula as in
         // the case before. Because the operators are no group, that comparison does not decide,
         // and 4 times Z = 2 gives 8.
         EXPECT_EQ(unit_of(d.scattering), (std::vector<float>{8, 8, 8}));
       }},
      {"anisotropic rows merged by label",
       mini_block +
           "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
           "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n_atom_site_aniso_U_12\no1 .01 .02 .03 .004 .005 .006\n",
       formula_listing,
       [](const structure_data& d) {
         // The row is labelled o1 and still reaches O1, so case does not count in the match. C1
         // has no row and keeps its isotropic value.
         expect_values(d.atoms.sites[1].displacements, {.01f, .02f, .03f, .004f, .005f, .006f}, "aniso");
         EXPECT_FLOAT_EQ(d.atoms.sites[0].displacements[0], 0.02f);
       }},
  };
  // Expectations, not assertions, so one failing case does not hide those after it; the text in
  // why tells them apart.
  for (const Case& c : cases) {
    const auto r = read(c.cif);
    EXPECT_EQ(r->result, BlockResult::complete) << c.why;
    EXPECT_EQ(r->console.transcript(), c.transcript) << c.why;
    c.check(r->data);
  }
}

// The transcripts also fix the order of the sections: the formula listing appears only where an
// atom is at fault, so the symbol, cell, Z and operators are dealt with before the formula, and
// the atoms after it.
TEST(ReadBlock, BlocksThatAreAbandonedOrEndTheRun) {
  struct Case {
    const char* why;
    std::string cif;
    // The two failures differ in reach: abandoned gives up this block alone, while end_run also
    // keeps later blocks from being offered.
    BlockResult result;
    std::string transcript;
  };
  const std::vector<Case> cases = {
      {"no symbol", with(mini_block, "_symmetry_space_group_name_H-M   'P -1'\n", ""), BlockResult::abandoned,
       "No suitable space group information\n"},
      {"no cell edge", with(mini_block, "_cell_length_c   7.35\n", ""), BlockResult::abandoned,
       "_cell_length_c                   not found\n"},
      {"no Z", with(mini_block, "_cell_formula_units_Z   2\n", ""), BlockResult::abandoned,
       "data item _cell_formula_units_Z not found\n"},
      {"no operators", with(mini_block, "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, -y, -z'\n", ""),
       BlockResult::abandoned, "No equivalent position information\n"},
      {"a symbol without a lattice letter ends the run", with(mini_block, "'P -1'", "'Q 1'"), BlockResult::end_run,
       "Error in space group symbol: Q 1" + std::string(29, ' ') + "\n"},
      {"no formula", with(mini_block, "_chemical_formula_sum  'C2 H4 O'\n", ""), BlockResult::abandoned,
       "No chemical formula information found\n"},
      {"an atom without a coordinate", with(mini_block, "O1 0.5 -0.25 0.75 0.03\n", "O1 0.5 -0.25 ? 0.03\n"),
       BlockResult::abandoned,
       "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \natom_site_fract_z               not found\n"
       "at atom O1, line 23\n"},
  };
  // The structure is not looked at here, only the result and the messages.
  for (const Case& c : cases) {
    const auto r = read(c.cif);
    EXPECT_EQ(r->result, c.result) << c.why;
    EXPECT_EQ(r->console.transcript(), c.transcript) << c.why;
  }
}

}  // namespace

}  // namespace run
