// The decision whether a chemical formula gives the whole cell's content: real kinds of file.
#include "composition/cell_content.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "support/scripted_console.h"

namespace composition {

namespace {

/// `count` sites of one type, each with the same occupancy, k and N.
void add_sites(std::vector<SiteContent>& sites, int count, int type, float occupancy, int k, std::size_t n) {
  for (int i = 0; i < count; ++i) sites.push_back({type, occupancy, k, n});
}

struct Case {
  std::string what;
  int z;
  std::vector<float> counts;
  std::vector<SiteContent> sites;
  bool cell_content;
  bool from_formula = true;
  bool atoms_cut = false;
  bool not_a_group = false;
};

bool decide(const Case& c) {
  const CellContentEvidence evidence = {c.z, c.from_formula, c.counts, c.sites, c.atoms_cut, c.not_a_group};
  return formula_is_cell_content(evidence);
}

std::vector<SiteContent> be112_sites(int count) {
  std::vector<SiteContent> sites;
  add_sites(sites, count, 1, 1.0f, 1, 1);  // P 1: every atom of the cell listed
  return sites;
}

// LiFePO4 in P n m a (N 8), types in formula order O, P, Li, Fe: Li on an inversion centre (4a),
// Fe, P, O1 and O2 on the mirror (4c), O3 in the general position (8d).
std::vector<SiteContent> lifepo4_sites() {
  return {{3, 1.0f, 2, 8}, {4, 1.0f, 2, 8}, {2, 1.0f, 2, 8}, {1, 1.0f, 2, 8}, {1, 1.0f, 2, 8}, {1, 1.0f, 1, 8}};
}

// C24 H24 (or per formula unit C6 H6, Z 4) in P 1: 24 C and `hydrogens` H sites.
std::vector<SiteContent> benzene_cell(int hydrogens) {
  std::vector<SiteContent> sites;
  add_sites(sites, 24, 1, 1.0f, 1, 1);
  add_sites(sites, hydrogens, 2, 1.0f, 1, 1);
  return sites;
}

TEST(FormulaIsCellContent, TheCellsOfMaterialsLibrariesAndTheFilesThatLookLikeThem) {
  std::vector<SiteContent> be112_untyped = be112_sites(112);
  be112_untyped.push_back({0, 1.0f, 1, 1});  // an atom matching no type counts for none
  std::vector<SiteContent> benzene_water = benzene_cell(24);
  add_sites(benzene_water, 8, 3, 0.5f, 1, 1);  // four water oxygens on eight half-occupied sites
  std::vector<SiteContent> phenol = benzene_cell(24);
  add_sites(phenol, 4, 3, 1.0f, 1, 1);  // C24 H24 O4 without the water of C24 H32 O8
  std::vector<SiteContent> disordered = be112_sites(110);
  add_sites(disordered, 4, 1, 0.5f, 1, 1);  // two sites split in halves
  const std::vector<Case> cases = {
      {"Be112, Z 112, 112 Be sites", 112, {112}, be112_sites(112), true},
      {"Li4 Fe4 P4 O16, Z 4, in P n m a", 4, {16, 4, 4, 4}, lifepo4_sites(), true},
      {"an atom of no type beside the Be112 cell", 112, {112}, be112_untyped, true},
      {"a split site counted by its occupancies", 112, {112}, disordered, true},
      {"solvent on half-occupied sites counted by occupancy", 4, {24, 24, 4}, benzene_water, true},
      {"within 1 %: 111 sites for Be112", 112, {112}, be112_sites(111), true},
      {"beyond 1 %: 110 sites for Be112", 112, {112}, be112_sites(110), false},
      // Na Cl per formula unit, Z 4, in F m -3 m (N 192) with both atoms on m -3 m sites (k 48):
      // each site gives 4 atoms to the cell, Z times the count. The sites listed (one each) match
      // the formula's counts, the cell's content does not.
      {"a consistent structure with atoms on special positions",
       4,
       {1, 1},
       {{1, 1.0f, 48, 192}, {2, 1.0f, 48, 192}},
       false},
      {"Li Fe P O4 per formula unit, Z 4", 4, {4, 1, 1, 1}, lifepo4_sites(), false},
      {"a model without its hydrogens", 4, {24, 24}, benzene_cell(0), false},
      {"a model with some of its hydrogens", 4, {24, 24}, benzene_cell(18), false},
      {"a model without its solvent", 4, {24, 24, 4}, benzene_cell(24), false},
      {"a model without its water, whose O and H the molecule has too", 4, {24, 32, 8}, phenol, false},
      {"a wrong Z: C6 H6 with Z 2 for a cell of four molecules", 2, {6, 6}, benzene_cell(24), false},
      {"a type without atoms: Be112 O4", 4, {112, 4}, be112_sites(112), false},
      {"counts not Z times a whole number: Li4 Fe4 P4 O16 with Z 8", 8, {16, 4, 4, 4}, lifepo4_sites(), false},
      {"counts not Z times a whole number: C24 H24 with Z 5", 5, {24, 24}, benzene_cell(24), false},
      {"counts off a whole number by more than 0.01", 2, {24.02f, 24}, benzene_cell(24), false},
      {"Z 1: UNIT is the formula's anyway", 1, {112}, be112_sites(112), false},
      {"no types", 112, {}, be112_sites(112), false},
      {"types from the _atom_type list", 112, {112}, be112_sites(112), false, false},
      {"atoms cut at 300", 112, {112}, be112_sites(112), false, true, true},
      {"operators that do not form a group", 112, {112}, be112_sites(112), false, true, false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(decide(c), c.cell_content) << c.what;
}

TEST(FormulaIsCellContent, AtomsCutAt300ThatStillMatchWithin1Percent) {
  // Be302 with Z 302 in P 1: the first 300 of 302 sites are within 1 % of the formula, but the
  // sites after them were not read.
  const Case cut = {"Be302, 300 of 302 sites read", 302, {302}, be112_sites(300), false, true, true};
  EXPECT_FALSE(decide(cut));
  Case whole = cut;
  whole.atoms_cut = false;
  EXPECT_TRUE(decide(whole));
}

TEST(SettleCellContent, OnlyTheBlocksOwnSitesAndTypesCount) {
  // Be112 in P 1, Z 112: 112 sites of the one type. The tables past the counts hold what an
  // earlier, larger block left there.
  auto atoms = std::make_unique<AtomSites>();
  for (std::size_t a = 0; a < 224; ++a) {
    atoms->sites[a].label.assign("BE");
    atoms->sites[a].type = 1;
  }
  ScatteringTypes types;
  types.types[0] = {text::FixedText<8>("Be"), 112.0f * 112.0f, 112.0f};
  types.types[1] = {text::FixedText<8>("O"), 4.0f, 4.0f};  // of no type the block has
  types.count = 1;
  types.contents_from_formula = true;
  test_support::ScriptedConsole console;

  atoms->count = 112;
  EXPECT_TRUE(settle_cell_content(*atoms, 112, 1, false, types, console));
  EXPECT_EQ(types.types[0].cell_content, 112.0f);
  EXPECT_EQ(types.types[1].cell_content, 4.0f);
  EXPECT_EQ(console.transcript(), std::string(cell_content_formula_message.substr(1)) + "\n");

  // 56 sites of the block's own: the 56 after them are not its atoms.
  atoms->count = 56;
  types.types[0].cell_content = 112.0f * 112.0f;
  EXPECT_FALSE(settle_cell_content(*atoms, 112, 1, false, types, console));
  EXPECT_EQ(types.types[0].cell_content, 112.0f * 112.0f);
}

}  // namespace

}  // namespace composition
