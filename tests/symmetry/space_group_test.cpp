// The group of the LATT and SYMM records: site symmetry, closure and the fit to the cell.
#include "symmetry/space_group.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "operator_lists.h"
#include "space_groups.h"
#include "support/scripted_console.h"
#include "symmetry/lattice_type.h"
#include "symmetry/operator_relations.h"

namespace symmetry {

namespace {

using Cell = std::array<float, 6>;

// Each cell gives the lengths a, b, c in angstroms, then the angles alpha, beta, gamma in degrees.
// Gamma, the last number, is the angle between a and b.
const Cell orthogonal = {10, 11, 12, 90, 90, 90};
const Cell monoclinic = {5, 6, 7, 90, 101, 90};
const Cell tetragonal = {8, 8, 5, 90, 90, 90};
const Cell hexagonal = {6, 6, 9, 90, 90, 120};

/// The group as a conversion forms it from the symbol, the operator texts and the cell.
struct Formed {
  ParsedList parsed;
  // Created with the struct so that form() can fill the group and metric in place. The unique_ptr
  // makes a Formed movable but not copyable.
  std::unique_ptr<SiteSymmetry> symmetry = std::make_unique<SiteSymmetry>();
};

Formed form(const char* symbol, const std::vector<std::string>& texts, const Cell& cell) {
  Formed formed;
  formed.parsed = parse_list(texts);
  EXPECT_TRUE(formed.parsed.accepted) << symbol;
  test_support::ScriptedConsole console;
  const int lattice =
      lattice_type(text::FixedText<space_group_symbol_length>(symbol).view(), cell, formed.parsed.operators, console);
  const SymmSlots written = written_slots(lattice, formed.parsed.operators);
  for (std::size_t slot = 0; slot < formed.parsed.operators.operator_count; ++slot) {
    formed.parsed.operators.slots[slot].symm = written[slot];
  }
  form_space_group(formed.parsed.operators, lattice, formed.symmetry->group);
  formed.symmetry->metric = cell_metric(cell);
  return formed;
}

// The first text of each list is the identity, which already stands in slot 0 of the operator
// table and so adds no operator.
const std::vector<std::string> p2 = {"x, y, z", "-x, y, -z"};
const std::vector<std::string> p_1 = {"x, y, z", "-x, -y, -z"};
const std::vector<std::string> p4 = {"x, y, z", "-y, x, z", "-x, -y, z", "y, -x, z"};
// Six operators, then the same six shifted by (2/3, 1/3, 1/3) and by (1/3, 2/3, 2/3), 18 in total.
const std::vector<std::string> r_3 = {"x, y, z",
                                      "-y, x-y, z",
                                      "-x+y, -x, z",
                                      "-x, -y, -z",
                                      "y, -x+y, -z",
                                      "x-y, x, -z",
                                      "x+2/3, y+1/3, z+1/3",
                                      "-y+2/3, x-y+1/3, z+1/3",
                                      "-x+y+2/3, -x+1/3, z+1/3",
                                      "-x+2/3, -y+1/3, -z+1/3",
                                      "y+2/3, -x+y+1/3, -z+1/3",
                                      "x-y+2/3, x+1/3, -z+1/3",
                                      "x+1/3, y+2/3, z+2/3",
                                      "-y+1/3, x-y+2/3, z+2/3",
                                      "-x+y+1/3, -x+2/3, z+2/3",
                                      "-x+1/3, -y+2/3, -z+2/3",
                                      "y+1/3, -x+y+2/3, -z+2/3",
                                      "x-y+1/3, x+2/3, -z+2/3"};
// The first row holds the four operators without centring, the second the same four shifted by
// (1/2, 1/2, 0).
const std::vector<std::string> c2_c = {
    "x, y, z",         "-x, y, -z+1/2",         "-x, -y, -z",         "x, -y, z+1/2",
    "x+1/2, y+1/2, z", "-x+1/2, y+1/2, -z+1/2", "-x+1/2, -y+1/2, -z", "x+1/2, -y+1/2, z+1/2"};
const std::vector<std::string> p212121 = {"x, y, z", "-x+1/2, -y, z+1/2", "-x, y+1/2, -z+1/2", "x+1/2, -y+1/2, -z"};

// The order is the number of operations whose image of the site falls on the site or on a copy of
// it whole cells away, within 0.01 A.
TEST(SiteSymmetryOrder, CountsTheOperationsThatKeepTheSite) {
  struct Case {
    const char* what;
    const char* symbol;
    std::vector<std::string> texts;
    Cell cell;
    std::array<float, 3> position;
    int order;
  };
  // On the twofold axis, -x, y, -z takes (0, 0.3, 0.5) to (0, 0.3, -0.5), one cell off along c, so
  // it counts. With a = 10, x = 0.0004 has its image 0.008 A away and counts, while x = 0.002 has
  // it 0.04 A away and does not. In the flat cells the centring vector is 10 cos(gamma/2) long:
  // 0.0087 A at 179.9 degrees, 0.0175 A at 179.8.
  const std::vector<Case> cases = {
      {"general position", "P 1 2 1", p2, monoclinic, {0.1f, 0.2f, 0.3f}, 1},
      {"twofold axis", "P 1 2 1", p2, monoclinic, {0.0f, 0.3f, 0.5f}, 2},
      {"twofold axis, one cell away", "P 1 2 1", p2, monoclinic, {1.0f, 0.3f, -0.5f}, 2},
      {"0.004 A from the axis: within 0.01 A of its image",
       "P 1 2 1",
       p2,
       {10, 6, 7, 90, 90, 90},
       {0.0004f, 0.3f, 0.0f},
       2},
      {"0.02 A from the axis: a general position", "P 1 2 1", p2, {10, 6, 7, 90, 90, 90}, {0.002f, 0.3f, 0.0f}, 1},
      {"inversion centre", "P -1", p_1, orthogonal, {0.5f, 0.0f, 0.5f}, 2},
      {"fourfold axis", "P 4", p4, tetragonal, {0.5f, 0.5f, 0.3f}, 4},
      {"twofold axis of a tetragonal group", "P 4", p4, tetragonal, {0.5f, 0.0f, 0.3f}, 2},
      {"threefold axis of a rhombohedral lattice", "R -3", r_3, hexagonal, {0.0f, 0.0f, 0.1f}, 3},
      {"threefold axis through an inversion centre", "R -3", r_3, hexagonal, {0.0f, 0.0f, 0.5f}, 6},
      {"inversion centre reached by the centring", "C 2/c", c2_c, monoclinic, {0.25f, 0.25f, 0.0f}, 2},
      {"twofold axis of a centred group", "C 2/c", c2_c, monoclinic, {0.0f, 0.3f, 0.25f}, 2},
      {"general position of a centred group", "C 2/c", c2_c, monoclinic, {0.1f, 0.2f, 0.3f}, 1},
      // a and b nearly opposite: the centred image, half a cell away along a and b, lies close.
      {"centred image 0.009 A away in a nearly flat cell",
       "C 1",
       {"x, y, z"},
       {10, 10, 10, 90, 90, 179.9f},
       {0.1f, 0.2f, 0.3f},
       2},
      {"centred image 0.017 A away in a nearly flat cell",
       "C 1",
       {"x, y, z"},
       {10, 10, 10, 90, 90, 179.8f},
       {0.1f, 0.2f, 0.3f},
       1},
  };
  for (const Case& c : cases) {
    const Formed formed = form(c.symbol, c.texts, c.cell);
    EXPECT_EQ(site_symmetry_order(*formed.symmetry, c.position), c.order) << c.what;
  }
  // The origin is a point that inversions and rotations through it would keep, yet the order here
  // must still be 1.
  EXPECT_EQ(site_symmetry_order(SiteSymmetry::general_positions(), {0.0f, 0.0f, 0.0f}), 1);
}

TEST(SiteSymmetryOrder, OneSiteOrdersAnswersEverySiteOfTheBlock) {
  // Sites in turn, special after general and back, on both sides of the cell and at half-cell
  // offsets: nothing of one site carries over to the next.
  const Formed formed = form("C 2/c", c2_c, monoclinic);
  const SiteOrders orders(*formed.symmetry);
  const std::vector<std::pair<std::array<float, 3>, int>> sites = {
      {{0.25f, 0.25f, 0.0f}, 2},  {{0.1f, 0.2f, 0.3f}, 1}, {{0.0f, 0.3f, 0.25f}, 2},  {{-0.1f, -0.2f, -0.3f}, 1},
      {{0.0f, -0.7f, -0.75f}, 2}, {{0.5f, 0.5f, 0.5f}, 2}, {{0.25f, 0.75f, 0.5f}, 2}, {{0.2f, 0.5f, 0.25f}, 1},
      {{-3.75f, 2.25f, 1.0f}, 2}, {{0.0f, 0.0f, 0.0f}, 2}, {{0.0f, 0.0f, 0.25f}, 2},  {{1.0f, 0.4f, 0.75f}, 2},
  };
  for (const auto& [position, order] : sites) {
    EXPECT_EQ(orders.order_of(position), order) << position[0] << " " << position[1] << " " << position[2];
    EXPECT_EQ(site_symmetry_order(*formed.symmetry, position), order);
  }
}

const std::vector<std::string> p3 = {"x, y, z", "-y, x-y, z", "-x+y, -x, z"};
const std::vector<std::string> p6 = {"x, y, z", "x-y, x, z", "-y, x-y, z", "-x, -y, z", "-x+y, -x, z", "y, -x+y, z"};
// P 4/n b m, origin choice 2: the inversion at the origin, 422 and -42m sites at 1/4 or 3/4.
const std::vector<std::string> p4_nbm_2 = {"x, y, z",       "-x+1/2, -y+1/2, z", "-y+1/2, x, z",  "y, -x+1/2, z",
                                           "-x+1/2, y, -z", "x, -y+1/2, -z",     "y, x, -z",      "-y+1/2, -x+1/2, -z",
                                           "-x, -y, -z",    "x+1/2, y+1/2, -z",  "y+1/2, -x, -z", "-y, x+1/2, -z",
                                           "x+1/2, -y, z",  "-x, y+1/2, z",      "-y, -x, z",     "y+1/2, x+1/2, z"};

// A site d away from a rotation axis or a centre: an n-fold turn by 360/n degrees moves it by
// 2 d sin(180/n) (twofold 2d, threefold d sqrt 3, fourfold d sqrt 2, sixfold d), the inversion by
// 2d. The operations within 0.01 A keep the site; those they generate count as well.
TEST(SiteSymmetryOrder, IsTheOrderOfTheGroupTheNearOperationsGenerate) {
  struct Case {
    const char* what;
    const char* symbol;
    std::vector<std::string> texts;
    Cell cell;
    std::array<float, 3> position;
    int order;
  };
  // Cells of 8 A with the site at the origin: at 0.005 A the twofold and inversion images lie
  // exactly 0.01 A away in float too (each value a power of two times 0.01f), and that counts.
  const Cell cube = {8, 8, 8, 90, 90, 90};
  const Cell tetragonal_10 = {10, 10, 8, 90, 90, 90};
  const Cell hexagonal_10 = {10, 10, 8, 90, 90, 120};
  const auto along_a = [](float distance, float a) { return distance / a; };
  const std::vector<Case> cases = {
      // Twofold: the image at 2d.
      {"0.005 A from a twofold axis", "P 1 2 1", p2, cube, {along_a(0.005f, 8), 0.25f, 0.0f}, 2},
      {"0.007 A from a twofold axis", "P 1 2 1", p2, cube, {along_a(0.007f, 8), 0.25f, 0.0f}, 1},
      {"0.009 A from a twofold axis", "P 1 2 1", p2, cube, {along_a(0.009f, 8), 0.25f, 0.0f}, 1},
      {"0.011 A from a twofold axis", "P 1 2 1", p2, cube, {along_a(0.011f, 8), 0.25f, 0.0f}, 1},
      // Threefold: both turns at d sqrt 3 (0.0087 A at 0.005 A, 0.0121 A at 0.007 A).
      {"0.005 A from a threefold axis", "P 3", p3, hexagonal_10, {along_a(0.005f, 10), 0.0f, 0.25f}, 3},
      {"0.007 A from a threefold axis", "P 3", p3, hexagonal_10, {along_a(0.007f, 10), 0.0f, 0.25f}, 1},
      {"0.009 A from a threefold axis", "P 3", p3, hexagonal_10, {along_a(0.009f, 10), 0.0f, 0.25f}, 1},
      {"0.011 A from a threefold axis", "P 3", p3, hexagonal_10, {along_a(0.011f, 10), 0.0f, 0.25f}, 1},
      // Fourfold: the quarter turns at d sqrt 2, the half turn at 2d. At 0.007 A the quarter turns
      // (0.0099 A) keep the site and the half turn (0.014 A) does not: it is their square.
      {"0.005 A from a fourfold axis", "P 4", p4, tetragonal_10, {along_a(0.005f, 10), 0.0f, 0.25f}, 4},
      {"0.007 A from a fourfold axis", "P 4", p4, tetragonal_10, {along_a(0.007f, 10), 0.0f, 0.25f}, 4},
      {"0.009 A from a fourfold axis", "P 4", p4, tetragonal_10, {along_a(0.009f, 10), 0.0f, 0.25f}, 1},
      {"0.011 A from a fourfold axis", "P 4", p4, tetragonal_10, {along_a(0.011f, 10), 0.0f, 0.25f}, 1},
      // Sixfold: the sixth turns at d, the third turns at d sqrt 3, the half turn at 2d. Up to
      // 0.01 A the sixth turns keep the site, and they generate the other three.
      {"0.005 A from a sixfold axis", "P 6", p6, hexagonal_10, {along_a(0.005f, 10), 0.0f, 0.25f}, 6},
      {"0.007 A from a sixfold axis", "P 6", p6, hexagonal_10, {along_a(0.007f, 10), 0.0f, 0.25f}, 6},
      {"0.009 A from a sixfold axis", "P 6", p6, hexagonal_10, {along_a(0.009f, 10), 0.0f, 0.25f}, 6},
      {"0.011 A from a sixfold axis", "P 6", p6, hexagonal_10, {along_a(0.011f, 10), 0.0f, 0.25f}, 1},
      // Inversion: the image at 2d.
      {"0.005 A from a centre of inversion", "P -1", p_1, cube, {along_a(0.005f, 8), 0.0f, 0.0f}, 2},
      {"0.007 A from a centre of inversion", "P -1", p_1, cube, {along_a(0.007f, 8), 0.0f, 0.0f}, 1},
      {"0.009 A from a centre of inversion", "P -1", p_1, cube, {along_a(0.009f, 8), 0.0f, 0.0f}, 1},
      {"0.011 A from a centre of inversion", "P -1", p_1, cube, {along_a(0.011f, 8), 0.0f, 0.0f}, 1},
      // The fourfold axis one cell away, and at the cell's far corner: the turns keep the site
      // give or take whole translations, and so do their products.
      {"0.007 A from a fourfold axis, a cell away",
       "P 4",
       p4,
       tetragonal_10,
       {1.0f + along_a(0.007f, 10), -1.0f, 0.25f},
       4},
      {"0.007 A from the fourfold axis at 1, 1",
       "P 4",
       p4,
       tetragonal_10,
       {1.0f - along_a(0.007f, 10), 1.0f, 0.25f},
       4},
      // The 422 site (3/4, 1/4, 0) of P 4/n b m: 0.007 A along a, the twofold along a keeps the
      // site exactly, the fourfold turns and the twofold axes along the diagonals lie 0.0099 A
      // away, the twofold axes along b and c 0.014 A: six of eight, which generate all eight.
      {"0.007 A from a 422 site of P 4/n b m :2",
       "P 4/n b m",
       p4_nbm_2,
       {8, 8, 6, 90, 90, 90},
       {0.75f + along_a(0.007f, 8), 0.25f, 0.0f},
       8},
      {"0.009 A from a 422 site of P 4/n b m :2: the twofold along a alone",
       "P 4/n b m",
       p4_nbm_2,
       {8, 8, 6, 90, 90, 90},
       {0.75f + along_a(0.009f, 8), 0.25f, 0.0f},
       2},
      {"on the 422 site of P 4/n b m :2", "P 4/n b m", p4_nbm_2, {8, 8, 6, 90, 90, 90}, {0.75f, 0.25f, 0.0f}, 8},
  };
  for (const Case& c : cases) {
    const Formed formed = form(c.symbol, c.texts, c.cell);
    EXPECT_TRUE(forms_a_group(formed.symmetry->group)) << c.what;
    EXPECT_EQ(site_symmetry_order(*formed.symmetry, c.position), c.order) << c.what;
  }
}

TEST(SiteSymmetryOrder, ProductsTheListLacksAreNotAdded) {
  // P 4 without -x, -y, z: the quarter turns keep a site 0.007 A from the axis, and their square
  // is no operation of the file's group (which then is no group, and is warned about).
  const Formed lacking = form("P 4", {"x, y, z", "-y, x, z", "y, -x, z"}, Cell{10, 10, 8, 90, 90, 90});
  EXPECT_FALSE(forms_a_group(lacking.symmetry->group));
  EXPECT_EQ(site_symmetry_order(*lacking.symmetry, {0.0007f, 0.0f, 0.25f}), 3);
  EXPECT_EQ(site_symmetry_order(*lacking.symmetry, {0.0f, 0.0f, 0.25f}), 3);
}

// The group is filled by hand with the inversion first and the identity second, so a count that
// took slot 0 for the identity would fail. The inversion moves (0.5, 0, 0.5) by whole cells,
// giving 2; at the general position only the identity remains, giving 1.
TEST(SiteSymmetryOrder, CountsTheIdentityWhereverItStands) {
  const std::unique_ptr<SiteSymmetry> symmetry = std::make_unique<SiteSymmetry>();
  symmetry->metric = cell_metric(orthogonal);
  symmetry->group.operation_count = 2;
  symmetry->group.operations[0] = {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}};
  symmetry->group.operations[1] = identity_operator;
  EXPECT_EQ(site_symmetry_order(*symmetry, {0.5f, 0.0f, 0.5f}), 2);
  EXPECT_EQ(site_symmetry_order(*symmetry, {0.1f, 0.2f, 0.3f}), 1);
}

TEST(SpaceGroup, OperationsAreHeldOnceAndCentringAndInversionAreAdded) {
  // x+0.6667 beside x+2/3, and an operator listed twice, count once.
  const Formed p3 =
      form("P 3", {"x, y, z", "-y, x-y, z", "-x+y, -x, z", "-y, x-y, z", "-x+y+0.0000, -x, z+1.00001"}, hexagonal);
  EXPECT_EQ(p3.symmetry->group.operation_count, 3u);
  const Formed p31 = form("P 31", {"x, y, z", "-y, x-y, z+1/3", "-x+y, -x, z+2/3", "-x+y, -x, z+0.6667"}, hexagonal);
  EXPECT_EQ(p31.symmetry->group.operation_count, 3u);
  EXPECT_TRUE(forms_a_group(p31.symmetry->group));
  // C 2/c: two operators are written; with the C centring and the inversion the group has 8.
  const Formed c2c = form("C 2/c", c2_c, monoclinic);
  EXPECT_EQ(c2c.symmetry->group.operation_count, 8u);
  EXPECT_EQ(form("R -3", r_3, hexagonal).symmetry->group.operation_count, 18u);
}

// A set of operators is a group only if the product of any two is in the set again, with
// translations compared modulo 1 and within a tolerance.
TEST(SpaceGroup, ClosureUnderProducts) {
  using namespace space_groups;
  struct Case {
    const char* what;
    const char* symbol;
    std::vector<std::string> texts;
    bool group;
    // Cases that name no cell get this cubic one.
    Cell cell = {10, 10, 10, 90, 90, 90};
  };
  // Without its last operator the set is open: -x+1/2, -y, z+1/2 applied after -x, y+1/2, -z+1/2
  // gives x+1/2, -y+1/2, -z, the one removed.
  std::vector<std::string> lacking_one = p212121;
  lacking_one.pop_back();
  // In x, y, x the third row repeats the first, so the matrix has determinant 0 and no inverse,
  // which no group element can have.
  std::vector<std::string> mistyped = {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, y, x"};
  // Rounded translations must still close: z+0.333 applied twice gives 0.666 against the listed
  // 0.667, a gap of 0.001. With 3/4 in place of 2/3 the gap is 1/12, which is too much. The square
  // of -x, y+1/3, -z is x, y+2/3, z, a translation that its list lacks.
  const std::vector<Case> cases = {
      {"P 21 21 21", "P 21 21 21", p212121, true},
      {"P 21 21 21 lacking an operator", "P 21 21 21", lacking_one, false},
      {"x, y, x among the operators", "P 21/c", mistyped, false},
      {"C 2/c", "C 2/c", c2_c, true},
      {"R -3", "R -3", r_3, true, hexagonal},
      // In a rhombohedral cell R means P: the centred copies are written, their translations not.
      {"R -3 in hexagonal axes on a rhombohedral cell", "R -3", r_3, false},
      {"translations given to four decimals", "P 31", {"x, y, z", "-y, x-y, z+0.3333", "-x+y, -x, z+0.6667"}, true},
      {"translations given to three decimals", "P 31", {"x, y, z", "-y, x-y, z+0.333", "-x+y, -x, z+0.667"}, true},
      {"a translation off by a twelfth", "P 31", {"x, y, z", "-y, x-y, z+1/3", "-x+y, -x, z+3/4"}, false},
      {"F m -3 m", "F m -3 m", texts_of(table_order(fm3m(), face_centring)), true},
      {"F d -3 m, origin 1", "F d -3 m", texts_of(table_order(fd3m_origin_1(), face_centring)), true},
      {"a screw axis whose square is missing", "P 2", {"x, y, z", "-x, y+1/3, -z"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms_a_group(form(c.symbol, c.texts, c.cell).symmetry->group), c.group) << c.what;
  }
}

TEST(SpaceGroup, OperatorsThatSuitTheCell) {
  const auto op = [](const std::string& text) { return parse_list({text}).operators.slots[1].op; };
  struct Case {
    const char* text;
    Cell cell;
    bool suits;
  };
  const std::vector<Case> cases = {
      {"-x, y, -z", monoclinic, true},
      {"y, -x, z", monoclinic, false},  // a tetragonal operator
      {"y, -x, z", tetragonal, true},
      {"-y, x-y, z", hexagonal, true},
      {"-y, x-y, z", tetragonal, false},
      {"z, x, y", {7.0f, 7.01f, 6.99f, 90, 90, 90}, true},  // within 1 % of the mean square
      {"z, x, y", {7, 7.5f, 7, 90, 90, 90}, false},
      {"-x, -y, -z", {5, 6, 7, 80, 70, 60}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(suits_cell(op(c.text), cell_metric(c.cell)), c.suits) << c.text;
}

TEST(SpaceGroup, WarningsNameTheFirstUnsuitableOperatorAsGiven) {
  const std::vector<std::string> texts = {"x, y, z", "-x, y, -z", "  y, -x, z ", "-y, x, z"};
  Formed formed = form("P 2", texts, monoclinic);
  for (std::size_t slot = 1; slot < texts.size(); ++slot) formed.parsed.operators.slots[slot].text.assign(texts[slot]);
  test_support::ScriptedConsole console;
  EXPECT_FALSE(warn_on_symmetry(*formed.symmetry, formed.parsed.operators, console));  // no group
  EXPECT_EQ(console.transcript(),
            "Warning: the symmetry operators do not form a group\n"
            "Warning: symmetry operator y, -x, z does not suit the cell\n");

  test_support::ScriptedConsole quiet;
  const Formed c2c = form("C 2/c", c2_c, monoclinic);
  EXPECT_TRUE(warn_on_symmetry(*c2c.symmetry, c2c.parsed.operators, quiet));
  EXPECT_EQ(quiet.transcript(), "");

  // A group that misfits the cell: only the second warning, and the operators still form a group.
  const std::vector<std::string> fourfold = {"x, y, z", "-y, x, z", "-x, -y, z", "y, -x, z"};
  Formed p4 = form("P 4", fourfold, monoclinic);
  for (std::size_t slot = 1; slot < fourfold.size(); ++slot)
    p4.parsed.operators.slots[slot].text.assign(fourfold[slot]);
  test_support::ScriptedConsole misfit;
  EXPECT_TRUE(warn_on_symmetry(*p4.symmetry, p4.parsed.operators, misfit));
  EXPECT_EQ(misfit.transcript(), "Warning: symmetry operator -y, x, z does not suit the cell\n");
}

}  // namespace

}  // namespace symmetry
