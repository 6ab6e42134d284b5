// The atom section: sites, type numbers, anisotropic rows and console messages.
#include "composition/atom_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section_fixture.h"

namespace composition {

namespace {

using composition_test::load;
using composition_test::set_types;

// Holds its own strings and numbers, so a test can inspect the outcome after the block made in run
// is out of scope. The transcript is kept for failed reads too, because the failure tests compare
// its exact text.
struct Result {
  bool ok = false;
  // The expected texts read label, type number, coordinates, occupancy code and displacement
  // values. The code for occupancy 0.5 is 10.5 and for full occupancy 11. Displacement values are
  // shown up to the last one that is not zero, so a row 0.01 0.02 0.03 0 0 0 appears as [0.01 0.02
  // 0.03], while a nonzero sixth value brings the zeros before it into view.
  std::vector<std::string> sites;  // site_values of the sites read
  std::string transcript;
  std::vector<int> types;
  bool cut = false;  // more sites than were read
};

// A type number is the 1-based position in `types`: with the default list C is 1, H 2, O 3 and Cl
// 4. Reordering the default changes the expected numbers in every test that relies on it.
Result run(const std::string& cif, const std::vector<std::string>& types = {"C", "H", "O", "Cl"}) {
  auto block = load(cif);
  // The type list has to be in place before the sites are read, since read_atom_sites matches each
  // atom against it and warns about those that fit no entry.
  set_types(block->types, types);
  Result result;
  result.ok = read_atom_sites(block->reader, block->console, block->types, block->atoms);
  // Sites are copied only after a successful read, so a failed one leaves the list empty; the
  // failure cases compare against exactly that.
  if (result.ok) result.sites = composition_test::site_values(block->atoms);
  result.transcript = block->console.transcript();
  for (const AtomSite& site : block->atoms.filled()) result.types.push_back(site.type);
  result.cut = block->atoms.cut;
  return result;
}

using Sites = std::vector<std::string>;

const std::string sites_header =
    "data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";

// Has no data_ line, so it continues the block of the sites before it; the text in front must end
// with a line end. The last three columns run U23, U13, U12, so the sixth number of a row is U12.
const std::string aniso_header =
    "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
    "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n_atom_site_aniso_U_12\n";

// Labels come out normalised: the first letter in upper case, a letter directly after it in lower
// case, later letters in upper case. So h1a becomes H1A and CL1 becomes Cl1, which then finds type
// 4. The coordinate 1.5 of N1 stays as given, although it lies outside the unit cell.
TEST(AtomSection, IsotropicAtomsWithTypesFromTheirLabels) {
  const Result result =
      run("data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
          "_atom_site_occupancy\n_atom_site_U_iso_or_equiv\n"
          "C1 0.1 0.2 0.3 1 0.031\n"
          "h1a 0.5 -0.25 0 0.5 ?\n"       // no Uiso: 0.05
          "O1 0.125 0.25 0.375 ? 0.04\n"  // no occupancy: coded 11
          "N1 1.5 0 0 1 0.02\n"           // no type N: type 1
          "Ca1 0 0 0 1 0.01\n"            // Ca is no type here, and C is not taken for it
          "CL1 0 0 0 1 0.01\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.transcript,
            "Warning: atom N1 matches no scattering type; written with type 1\n"
            "Warning: atom Ca1 matches no scattering type; written with type 1\n");
  EXPECT_EQ(result.sites, (Sites{
                              "C1 1 (0.1 0.2 0.3) 11 [0.031]",
                              "H1A 2 (0.5 -0.25 0) 10.5 [0.05]",
                              "O1 3 (0.125 0.25 0.375) 11 [0.04]",
                              "N1 1 (1.5 0 0) 11 [0.02]",
                              "Ca1 1 (0 0 0) 11 [0.01]",
                              "Cl1 4 (0 0 0) 11 [0.01]",
                          }));
}

// A row reaches its atoms by normalised label, so c1 serves the first and the third site. H1 has
// no row and keeps the default 0.05.
TEST(AtomSection, AnisotropicRowsMergedByNormalisedLabel) {
  const Result result =
      run(sites_header + "C1 0.1 0.2 0.3\nO1 0.125 0.25 0.375\nC1 0.5 0.5 0.5\nH1 0 0 0\n" + aniso_header +
          "c1 0.011 0.022 0.033 0.001 -0.002 0.003\n"  // both atoms C1 take it
          "o1 0.05 0 0 0 0 0\n"                        // U22 to U12 zero: isotropic with U11
          "X9 0.1 0.1 0.1 0.1 0.1 0.1\n");             // matches no atom
  EXPECT_TRUE(result.ok);
  // The row for X9 is dropped silently: the one message is about the repeated label among the
  // sites.
  EXPECT_EQ(result.transcript, "Warning: atom label C1 is given to more than one atom\n");
  EXPECT_EQ(result.sites, (Sites{
                              "C1 1 (0.1 0.2 0.3) 11 [0.011 0.022 0.033 0.001 -0.002 0.003]",
                              "O1 3 (0.125 0.25 0.375) 11 [0.05]",
                              "C1 1 (0.5 0.5 0.5) 11 [0.011 0.022 0.033 0.001 -0.002 0.003]",
                              "H1 2 (0 0 0) 11 [0.05]",
                          }));
}

// A single nonzero value after U11 keeps a row anisotropic. C2 gives U11 and U12, and the four
// values between them become 0 rather than making the whole row unusable.
TEST(AtomSection, ValuesARowDoesNotGiveCountAsZero) {
  const Result result = run(sites_header + "C1 0 0 0\nC2 0 0 0\n" + aniso_header +
                            "C1 0.01 0.02 0.03 0.04 0.05 0.06\n"
                            "C2 0.01 ? ? ? ? 0.06\n");
  ASSERT_EQ(result.sites.size(), 2u);
  EXPECT_EQ(result.sites[1], "C2 1 (0 0 0) 11 [0.01 0 0 0 0 0.06]");
}

// Each new atom is compared by its four-character name with the earlier ones, and the warning
// names the first atom that holds the name. That is why the last H341 is reported against H3411,
// which came first, and not as a repeat of the identical label on the second row.
TEST(AtomSection, LabelsCutToFourWarnWhenTwoBecomeOneName) {
  const Result result = run(sites_header + "H3411 0 0 0\nH341 0 0 0\nH3412 0 0 0\nC12A1 0 0 0\nH341 0 0 0\n" +
                            aniso_header + "H3412 0.01 0.02 0.03 0 0 0.01\n");  // matched on all eight characters
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.transcript,
            "Warning: atoms H3411 and H341 are both written as H341\n"
            "Warning: atoms H3411 and H3412 are both written as H341\n"
            "Warning: atoms H3411 and H341 are both written as H341\n");
  // The cut to four affects the warnings, not the stored labels: H3412 is still whole, so its
  // anisotropic row reaches it and none of the other atoms written as H341.
  EXPECT_EQ(result.sites, (Sites{
                              "H3411 2 (0 0 0) 11 [0.05]",
                              "H341 2 (0 0 0) 11 [0.05]",
                              "H3412 2 (0 0 0) 11 [0.01 0.02 0.03 0 0 0.01]",
                              "C12A1 1 (0 0 0) 11 [0.05]",
                              "H341 2 (0 0 0) 11 [0.05]",
                          }));
}

// Without a type symbol the label decides the type, and a label that fits no entry falls back to
// type 1 with a warning, as D1 and Ca1 do.
TEST(AtomSection, LabelsOfEveryStyleFindTheirElement) {
  struct Case {
    const char* label;
    int type;
  };
  // Types as a formula C2 H4 Cl N O gives them. Archive files write brackets, primes and
  // underscores after a one-letter element; only a second letter makes a two-letter one.
  const std::vector<Case> cases = {
      {"C(1)", 1}, {"H(1)", 2}, {"N(1a)", 4}, {"O'1", 3}, {"H_2", 2}, {"Cl(2)", 5},
      {"CL-3", 5}, {"c1", 1},   {"H", 2},     {"D1", 1},  {"Ca1", 1}, {"O.5", 3},
  };
  std::string cif = sites_header;
  // Labels in the table must differ in their first four characters after normalising; otherwise a
  // warning about shared names would join the transcript checked below.
  for (const Case& c : cases) cif.append(c.label).append(" 0 0 0\n");
  const Result result = run(cif, {"C", "H", "O", "N", "Cl"});
  EXPECT_TRUE(result.ok);
  std::vector<int> expected;
  for (const Case& c : cases) expected.push_back(c.type);
  EXPECT_EQ(result.types, expected);
  // Two warnings for twelve labels also prove that the other ten were matched and did not just
  // fall back to type 1, which C(1) and c1 alone could not show.
  EXPECT_EQ(result.transcript,
            "Warning: atom D1 matches no scattering type; written with type 1\n"
            "Warning: atom Ca1 matches no scattering type; written with type 1\n");
}

// An atom gets at most one warning about its name. The last C12A1 clashes with both earlier atoms
// written as C12A, but is compared with the first, whose full label is the same, so the message is
// the one for a repeated label.
TEST(AtomSection, OneWarningForEachAtomWhoseNameIsTaken) {
  const Result result = run(sites_header + "_atom_site_type_symbol\n" +
                            "Fe 0 0 0 Fe\nFe 0 0 0 Fe\nC12A1 0 0 0 C\nC12A2 0 0 0 C\nC12A1 0 0 0 C\n");
  EXPECT_TRUE(result.ok);
  // The type warning of an atom comes before its label warning.
  EXPECT_EQ(result.transcript,
            "Warning: atom Fe matches no scattering type; written with type 0\n"
            "Warning: atom Fe matches no scattering type; written with type 0\n"
            "Warning: atom label Fe is given to more than one atom\n"
            "Warning: atoms C12A1 and C12A2 are both written as C12A\n"
            "Warning: atom label C12A1 is given to more than one atom\n");
  EXPECT_EQ(result.sites.size(), 5u);
}

// Shows the symbol taking precedence over the label: X1 with symbol Fe gets the type of Fe. Fe
// stands at positions 2 and 6 of the list, and 6 is expected.
TEST(AtomSection, TypeSymbolsLoseTheirChargeAndLetterCase) {
  const Result result = run(sites_header +
                                "_atom_site_type_symbol\n"
                                "O1 0 0 0 O2-\nFe1 0 0 0 Fe3+\nCl1 0 0 0 CL\nCl2 0 0 0 cl\nCl3 0 0 0 Cl-\n"
                                "Si1 0 0 0 SI4+\nN1 0 0 0 N\nC1 0 0 0 ?\nX1 0 0 0 Fe\n",
                            {"O", "Fe", "Cl", "Si", "C", "Fe"});
  EXPECT_TRUE(result.ok);
  // An unmatched symbol gives type 0, unlike an unmatched label, which gives type 1. The symbol
  // "?" brings no warning, because label C1 then finds C at position 5.
  EXPECT_EQ(result.transcript, "Warning: atom N1 matches no scattering type; written with type 0\n");
  // N matches no type: 0. "?" is no symbol: the label decides. The last matching type wins.
  EXPECT_EQ(result.types, (std::vector<int>{1, 6, 3, 3, 3, 4, 0, 5, 6}));
  EXPECT_EQ(result.sites[0], "O1 1 (0 0 0) 11 [0.05]");
  EXPECT_EQ(result.sites[6], "N1 0 (0 0 0) 11 [0.05]");
}

// Covers the inputs that make read_atom_sites return false. A bad row ends the read even when good
// rows came before it, and no sites are handed back.
TEST(AtomSection, BlocksThatCannotBeConverted) {
  struct Case {
    std::string cif;
    std::string transcript;
    const char* why;
  };
  // The row that ends the block is named after the message, with the line of its label value.
  const std::vector<Case> cases = {
      {sites_header + "12 0 0 0\n", "data item _atom_site_label not found\nat atom number 1, line 7\n",
       "a label read as a number"},
      {sites_header + "C1 0 0 0\n? 0 0 0\n", "data item _atom_site_label not found\nat atom number 2, line 8\n",
       "a label given as ?"},
      {sites_header + "C1 0 0 0\n' ' 0 0 0\n", "data item _atom_site_label not found\nat atom number 2, line 8\n",
       "a label of blanks only"},
      {"data_test\n_atom_site_fract_x 0\n", "data item _atom_site_label not found\n", "no label at all"},
      {sites_header + "_atom_site_type_symbol\nC1 0 0 0 C\nO1 0 0 0 2O\n",
       "Unacceptable atom_site_type_symbol 2o      \n", "a symbol that does not begin with a letter"},
      // The name's underscore is the line-spacing character, so it is not shown.
      {"data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_z\nC1 0 0\n",
       "atom_site_fract_y               not found\nat atom C1, line 6\n", "no y coordinate"},
      {sites_header + "C1 0 0 0\nC2 0 0 0\n'h 3'\n0 ? 0\n",
       "atom_site_fract_y               not found\nat atom H3, line 9\n", "y given as ?, on the line after the label"},
      {"data_test\n_atom_site_label O1\n_atom_site_fract_x 0\n_atom_site_fract_y 0\n",
       "atom_site_fract_z               not found\nat atom O1, line 2\n", "one atom given as single items"},
  };
  for (const Case& c : cases) {
    const Result result = run(c.cif);
    EXPECT_FALSE(result.ok) << c.why;
    EXPECT_EQ(result.transcript, c.transcript) << c.why;
    EXPECT_EQ(result.sites, Sites{}) << c.why;
  }
}

// Values from different loops cannot be paired row by row, so an item counts only when it stands
// in the same loop as its label, or is a single item beside a single label. For an optional item
// this costs a warning; for a coordinate it makes the read fail.
TEST(AtomSection, ItemsOutsideTheLoopOfTheirKeyAreNotUsed) {
  struct Case {
    std::string cif;
    std::string transcript;
    Sites sites;
    const char* why;
  };
  const std::string three = "C1 0.1 0.2 0.3\nC2 0.4 0.5 0.6\nO1 0.7 0.8 0.9\n";
  // The sites as they come out when the stray items are ignored: full occupancy and the default
  // 0.05, not the 0.5 and 0.00268 given outside the loop.
  const Sites three_sites = {
      "C1 1 (0.1 0.2 0.3) 11 [0.05]",
      "C2 1 (0.4 0.5 0.6) 11 [0.05]",
      "O1 3 (0.7 0.8 0.9) 11 [0.05]",
  };
  // The warnings follow a fixed order of items, not their order in the file: the first case gives
  // U_iso before occupancy, yet occupancy is reported first. In the last case the stray U12 of 0.5
  // is left out and counts as zero, while the five values inside the loop are still used.
  const std::vector<Case> cases = {
      {sites_header + three + "_atom_site_U_iso_or_equiv 0.00268\n_atom_site_occupancy 0.5\n",
       "Warning: _atom_site_occupancy is not in the loop of _atom_site_label; not used\n"
       "Warning: _atom_site_U_iso_or_equiv is not in the loop of _atom_site_label; not used\n",
       three_sites, "single items beside the site loop"},
      {"data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nC1 0.1 0.2\nC2 0.4 0.5\n"
       "loop_\n_atom_site_type_symbol\n_atom_site_fract_z\nO 0.5\nC 0.6\n",
       "Warning: _atom_site_type_symbol is not in the loop of _atom_site_label; not used\n"
       "Warning: _atom_site_fract_z is not in the loop of _atom_site_label; not used\n"
       "atom_site_fract_z               not found\nat atom C1, line 6\n",
       {},
       "site items in another loop: a coordinate counts as absent"},
      {"data_test\n_atom_site_label O1\n_atom_site_fract_x 0.5\n_atom_site_fract_y 0\n_atom_site_fract_z 0\n"
       "loop_\n_atom_site_occupancy\n0.5\n0.25\n",
       "Warning: _atom_site_occupancy is not in the loop of _atom_site_label; not used\n",
       {"O1 3 (0.5 0 0) 11 [0.05]"},
       "a looped item beside a single key"},
      {sites_header + three + "_atom_site_aniso_U_12 0.5\n" +
           "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
           "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\nC2 0.01 0.02 0.03 0 0\nO1 0.04 0.05 0.06 0 0\n",
       "Warning: _atom_site_aniso_U_12 is not in the loop of _atom_site_aniso_label; not used\n",
       {three_sites[0], "C2 1 (0.4 0.5 0.6) 11 [0.01 0.02 0.03]", "O1 3 (0.7 0.8 0.9) 11 [0.04 0.05 0.06]"},
       "an anisotropic value outside the anisotropic loop"},
  };
  for (const Case& c : cases) {
    const Result result = run(c.cif);
    // An empty site list in the table stands for a read that must fail, so a new failing case
    // needs no extra field.
    EXPECT_EQ(result.ok, !c.sites.empty()) << c.why;
    EXPECT_EQ(result.transcript, c.transcript) << c.why;
    EXPECT_EQ(result.sites, c.sites) << c.why;
  }
}

TEST(AtomSection, AnisotropicRowsWithoutValuesChangeNothing) {
  const std::string sites =
      "data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nC1 0 0 0 0.02\nC2 0 0 0 ?\n";
  const Sites isotropic = {
      "C1 1 (0 0 0) 11 [0.02]",
      "C2 1 (0 0 0) 11 [0.05]",
  };
  // The second entry is wrapped in std::string because all elements of a braced list in a
  // range-for must have one type, and the first is already a string from the concatenation. It
  // tests a loop that has labels but no U columns.
  for (const std::string& rows :
       {aniso_header + "C1 ? ? ? ? ? ?\nC2 . . . . . .\n",
        std::string("loop_\n_atom_site_aniso_label\n_atom_site_aniso_type_symbol\nC1 C\nC2 C\n")}) {
    const Result result = run(sites + rows);
    EXPECT_TRUE(result.ok) << rows;
    EXPECT_EQ(result.sites, isotropic) << rows;
  }
}

// Blanks are removed before labels are matched, on both sides: 'c  1' in the anisotropic loop
// becomes C1 and finds its atom, without a warning of its own.
TEST(AtomSection, LabelsLoseTheirBlanks) {
  const Result result =
      run(sites_header + "'C 1' 0 0 0\n'Mo (1)' 0 0 0\n' O1 ' 0 0 0\n" + aniso_header + "'c  1' 0.01 0.02 0.03 0 0 0\n",
          {"C", "Mo", "O"});
  EXPECT_TRUE(result.ok);
  // The message quotes the label as given, with its leading blank but not its trailing one, and
  // then the four-character name. So Mo (1) is announced as Mo(1, while the stored label below is
  // still Mo(1).
  EXPECT_EQ(result.transcript,
            "Warning: atom label C 1 holds a blank; written as C1\n"
            "Warning: atom label Mo (1) holds a blank; written as Mo(1\n"
            "Warning: atom label  O1 holds a blank; written as O1\n");
  EXPECT_EQ(result.types, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(result.sites, (Sites{
                              "C1 1 (0 0 0) 11 [0.01 0.02 0.03]",
                              "Mo(1) 2 (0 0 0) 11 [0.05]",
                              "O1 3 (0 0 0) 11 [0.05]",
                          }));
}

TEST(AtomSection, LabelsOfEightCharactersAndMore) {
  // Eight characters whole; a ninth cut off; a blank after the eighth, near and at the end of
  // what is read of a value; leading blanks; a trailing blank inside quotes; a label beyond it all.
  const Result result = run(sites_header + "C1234567 0 0 0\nC12345678 0 0 0\n'C1234567 X' 0 0 0\n'C1234567" +
                            std::string(71, ' ') + "X' 0 0 0\n'  C9' 0 0 0\nC2 0 0 0\nc" + std::string(90, '2') +
                            " 0 0 0\n" + aniso_header + "C12345679 0.01 0.02 0.03 0 0 0\n'c2 ' 0.01 0.02 0.04 0 0 0\n");
  EXPECT_TRUE(result.ok);
  // In the long quoted label 8 characters, 71 blanks and the X make 80, and the blank is still
  // reported. The plain C12345678 is cut to eight characters without a message about the cut; it
  // is reported only because the result repeats C1234567.
  EXPECT_EQ(result.transcript,
            "Warning: atom label C1234567 is given to more than one atom\n"
            "Warning: atom label C1234567 X holds a blank; written as C123\n"
            "Warning: atom label C1234567 is given to more than one atom\n"
            "Warning: atom label C1234567" +
                std::string(71, ' ') +
                "X holds a blank; written as C123\n"
                "Warning: atom label C1234567 is given to more than one atom\n"
                "Warning: atom label   C9 holds a blank; written as C9\n");
  // Four sites share this text: their labels all reduce to C1234567, and so does C12345679 in the
  // anisotropic loop, so one row serves them all.
  const std::string aniso_c123 = "C1234567 1 (0 0 0) 11 [0.01 0.02 0.03]";
  EXPECT_EQ(result.sites, (Sites{
                              aniso_c123,
                              aniso_c123,
                              aniso_c123,
                              aniso_c123,
                              "C9 1 (0 0 0) 11 [0.05]",
                              "C2 1 (0 0 0) 11 [0.01 0.02 0.04]",
                              "C2222222 1 (0 0 0) 11 [0.05]",
                          }));
}

// The flag is recognised in either letter case, as dum and DUM. One dummy stands before the real
// atoms and one after them, so both the numbering from the start and the limit at the end are put
// to the test.
TEST(AtomSection, DummySitesAreSkipped) {
  std::string cif =
      "data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_calc_flag\n_atom_site_type_symbol\n"
      "Q1 0 0 0 dum Q\n";  // a symbol the type check would refuse
  // The flag d does not mark a dummy, so these rows are kept. The labels up to C300 fit in four
  // characters, so no warnings about shared names arise.
  for (int i = 1; i <= 300; ++i) cif.append("C").append(std::to_string(i)).append(" 0 0 0 d C\n");
  cif += "cnt 0.5 0.5 0.5 DUM .\n" + aniso_header + "Q1 0.01 0.02 0.03 0 0 0\nCNT 0.01 0.02 0.03 0 0 0\n";
  const Result result = run(cif);
  EXPECT_TRUE(result.ok);
  // Neither counts towards the 300 atoms, nor takes an anisotropic row.
  EXPECT_EQ(result.transcript,
            "Warning: atom Q1 is a dummy site; not written\nWarning: atom CnT is a dummy site; not written\n");
  // Stops the test here on a wrong count, because front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(result.sites.size(), 300u);
  EXPECT_EQ(result.sites.front(), "C1 1 (0 0 0) 11 [0.05]");
  EXPECT_EQ(result.sites.back(), "C300 1 (0 0 0) 11 [0.05]");
}

// The limit is a magnitude of 5: a coordinate that reaches it is reduced by whole cells to the
// range from 0 up to 1, so 10.25 becomes 0.25, -5.5 becomes 0.5, and both 5 and -5 become 0. The
// 4.99 stays. A displacement value cannot be shifted this way, so it is kept and only reported.
TEST(AtomSection, ValuesTheFormatWouldReadAsCodes) {
  const Result result =
      run("data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
          "_atom_site_U_iso_or_equiv\n_atom_site_type_symbol\n"
          "C1 10.25 -5.5 4.99 457 C\n"  // two coordinates moved, one kept; U as written
          "C2 0.1 0.2 -5 0.01 C\n"
          "'X 1' 5 0 0 -5 N\n"  // every warning of an atom, in their order
          "H1 0 0 0 0.04 H\n" +
          aniso_header + "H1 0.01 0.02 0.03 0 0 5.5\n");
  EXPECT_TRUE(result.ok);
  // C1 gets one message although two of its coordinates moved. For H1 the isotropic 0.04 is
  // harmless; the warning comes from the U12 of 5.5 in its anisotropic row.
  EXPECT_EQ(result.transcript,
            "Warning: atom C1 lies outside the cell; moved by whole cell translations\n"
            "Warning: atom C1 has a displacement value of 5 or more; the format reads it as a code\n"
            "Warning: atom C2 lies outside the cell; moved by whole cell translations\n"
            "Warning: atom label X 1 holds a blank; written as X1\n"
            "Warning: atom X1 lies outside the cell; moved by whole cell translations\n"
            "Warning: atom X1 has a displacement value of 5 or more; the format reads it as a code\n"
            "Warning: atom X1 matches no scattering type; written with type 0\n"
            "Warning: atom H1 has a displacement value of 5 or more; the format reads it as a code\n");
  EXPECT_EQ(result.sites, (Sites{
                              "C1 1 (0.25 0.5 4.99) 11 [457]",
                              "C2 1 (0.1 0.2 0) 11 [0.01]",
                              "X1 0 (0 0 0) 11 [-5]",
                              "H1 2 (0 0 0) 11 [0.01 0.02 0.03 0 0 5.5]",
                          }));
}

// Labels run from C1 to Cn. Up to C999 they fit in four characters and stay distinct, so the
// transcript is free of name warnings and shows just the message about the limit.
std::string many_sites(int n) {
  std::string cif = sites_header;
  for (int i = 1; i <= n; ++i) cif.append("C").append(std::to_string(i)).append(" 0 0 0\n");
  return cif;
}

// Tests both sides of the limit: exactly 300 sites pass without a message, and one more sets
// `cut`.
TEST(AtomSection, ThreeHundredSitesAtMost) {
  const Result three_hundred = run(many_sites(300));
  EXPECT_TRUE(three_hundred.ok);
  EXPECT_EQ(three_hundred.transcript, "");
  EXPECT_EQ(three_hundred.sites.size(), 300u);
  EXPECT_FALSE(three_hundred.cut);

  // Going over the limit is not a failure: the read succeeds with the first 300 sites, and the
  // message and `cut` tell that some were left out.
  const Result more = run(many_sites(301));
  EXPECT_TRUE(more.ok);
  EXPECT_EQ(more.transcript, "\nMore than   300 atoms found. Remaining atoms will be ignored\n");
  ASSERT_EQ(more.sites.size(), 300u);
  EXPECT_TRUE(more.cut);
  EXPECT_EQ(more.sites.back(), "C300 1 (0 0 0) 11 [0.05]");
}

// Since 8 pi^2 is about 78.957, a B of 1.0 gives U = 0.0126651. The isotropic B of 2.5 for C4 does
// not show in the result, because its anisotropic row replaces it.
TEST(AtomSection, DisplacementsGivenAsB) {
  const Result result =
      run("data_test\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
          "_atom_site_U_iso_or_equiv\n_atom_site_B_iso_or_equiv\n"
          "C2 0 0 0 0.02 2.5\n"  // U given: B not used
          "C1 0 0 0 ? 1.0\n"     // U = B / (8 pi^2)
          "C3 0 0 0 ? ?\n"       // neither: 0.05
          "C4 0 0 0 ? 2.5\n"
          "loop_\n_atom_site_aniso_label\n_atom_site_aniso_B_11\n_atom_site_aniso_B_22\n_atom_site_aniso_B_33\n"
          "_atom_site_aniso_B_23\n_atom_site_aniso_B_13\n_atom_site_aniso_B_12\n"
          "C4 1.0 2.0 3.0 0.5 -0.5 0.25\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.sites, (Sites{
                              "C2 1 (0 0 0) 11 [0.02]",
                              "C1 1 (0 0 0) 11 [0.0126651]",
                              "C3 1 (0 0 0) 11 [0.05]",
                              "C4 1 (0 0 0) 11 [0.0126651 0.0253303 0.0379954 0.00633257 -0.00633257 0.00316629]",
                          }));

  // B values of the rows are used only when the row gives no U at all.
  const Result both = run(sites_header +
                          "C1 0 0 0\nC2 0 0 0\n"
                          "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                          "_atom_site_aniso_B_11\n_atom_site_aniso_B_22\n"
                          "C1 0.01 ? 1.0 2.0\nC2 ? ? 1.0 2.0\n");
  // The choice between U and B is made for a row as a whole. C1 gives U11, so its U22 of "?"
  // counts as zero instead of being taken from B22, and the site ends up isotropic with 0.01. C2
  // gives no U, so both its B values are converted.
  EXPECT_EQ(both.sites, (Sites{
                            "C1 1 (0 0 0) 11 [0.01]",
                            "C2 1 (0 0 0) 11 [0.0126651 0.0253303]",
                        }));
}

// With no label item there is no row to point at, so the message stands without the "at atom" line
// that follows it when a row is at fault.
TEST(AtomSection, NoAnisotropicLoopAndNoSites) {
  const Result none = run("data_test\n_cell_length_a 5\n");
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.transcript, "data item _atom_site_label not found\n");
}

}  // namespace

}  // namespace composition
