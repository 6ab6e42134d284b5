// The lattice code from the symbol, the cell and the operators; the operator comparisons behind it.
#include "symmetry/lattice_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator_lists.h"
#include "space_groups.h"
#include "support/scripted_console.h"
#include "symmetry/operator_relations.h"

namespace symmetry {

namespace {

// Checks the lattice code that lattice_type derives, then the operator comparisons on their own.
// Cases pass through lattice_of, which parses the operator texts, calls lattice_type with a fresh
// console and returns the code together with whatever was written there. The magnitude follows the
// lattice letter, 1 to 7 for P, I, R, F, A, B and C, except that R on a rhombohedral cell counts
// as 1. The sign is positive when the operators include an inversion through a lattice point, and
// 0 stands for a symbol without a usable letter.
const std::vector<std::string> p21c = {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y+1/2, z+1/2"};
const std::vector<std::string> p212121 = {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"};
// On rhombohedral axes the threefold rotation simply permutes x, y and z; the last three operators
// are the first three inverted.
const std::vector<std::string> r3_bar_rhombohedral = {"x,y,z", "z,x,y", "y,z,x", "-x,-y,-z", "-z,-x,-y", "-y,-z,-x"};

struct LatticeCase {
  const char* symbol;
  std::vector<std::string> operators;
  std::array<float, 6> cell;
  int expected;
};

// Three cell lengths, then three angles in degrees.
constexpr std::array<float, 6> orthogonal = {10, 11, 12, 90, 90, 90};
constexpr std::array<float, 6> hexagonal = {9, 9, 12, 90, 90, 120};

int lattice_of(const LatticeCase& c, std::string& transcript) {
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
  ParsedList parsed = parse_list(c.operators);
  EXPECT_TRUE(parsed.accepted) << c.symbol;
  test_support::ScriptedConsole console;
  const int code =
      lattice_type(text::FixedText<space_group_symbol_length>(c.symbol).view(), c.cell, parsed.operators, console);
  transcript = console.transcript();
  return code;
}

TEST(LatticeType, LetterGivesTheMagnitudeAndAnInversionTheSign) {
  const LatticeCase cases[] = {
      {"P 21/c", p21c, orthogonal, 1},
      {"p 21/c", p21c, orthogonal, 1},
      {"   P 21/c", p21c, orthogonal, 1},
      {"-P 2ybc", p21c, orthogonal, 1},  // a Hall symbol: the minus goes
      {"P 21 21 21", p212121, orthogonal, -1},
      {"I 2 2 2", {"x,y,z", "-x,-y,z"}, orthogonal, -2},
      {"R 3", {"x,y,z", "-y,x-y,z"}, hexagonal, -3},
      {"F 2 2 2", {"x,y,z"}, orthogonal, -4},
      {"A 2", {"x,y,z"}, orthogonal, -5},
      {"B 2", {"x,y,z"}, orthogonal, -6},
      {"C 2/c", {"x,y,z", "-x,-y,-z"}, orthogonal, 7},
      {"P 1", {"x,y,z"}, orthogonal, -1},
      // An inversion through a lattice point other than the origin counts as well.
      {"P -1", {"x,y,z", "-x+1,-y,-z-1"}, orthogonal, 1},
      {"C -1", {"x,y,z", "-x+1/2,-y+1/2,-z"}, orthogonal, 7},
      {"I -1", {"x,y,z", "-x+1/2,-y+1/2,-z+1/2"}, orthogonal, 2},
      // An inversion centre away from the lattice points leaves the code negative.
      {"P n n n :1", {"x,y,z", "-x,-y,z", "-x+1/2,-y+1/2,-z+1/2"}, orthogonal, -1},
      {"C -1", {"x,y,z", "-x+1/2,-y,-z"}, orthogonal, -7},
      {"P -1", {"x,y,z", "-x+0.9999999,-y,-z"}, orthogonal, -1},  // a hair below a whole number
  };
  for (const auto& c : cases) {
    std::string transcript;
    EXPECT_EQ(lattice_of(c, transcript), c.expected) << c.symbol;
    EXPECT_EQ(transcript, "") << c.symbol;
  }
}

TEST(LatticeType, RhombohedralCellMakesRPrimitive) {
  const std::vector<std::string> r3_bar_hexagonal = {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-x,-y,-z"};
  // When the lengths and the angles agree within the tolerances, 3 becomes 1 and -3 becomes -1. In
  // the third case the widest gaps are 7.004 - 6.997 = 0.007 and 80.04 - 79.97 = 0.07, so both
  // pass.
  const LatticeCase cases[] = {
      {"R -3", r3_bar_hexagonal, hexagonal, 3},
      {"R -3", r3_bar_rhombohedral, {7.0f, 7.0f, 7.0f, 80.0f, 80.0f, 80.0f}, 1},
      {"R -3", r3_bar_rhombohedral, {7.0f, 7.004f, 6.997f, 80.0f, 80.04f, 79.97f}, 1},  // within 0.01 and 0.1
      // The differences are taken in float: 7.01f - 7.0f is 0.0100002, just over 0.01.
      {"R -3", r3_bar_rhombohedral, {7.0f, 7.01f, 7.0f, 80.0f, 80.0f, 80.0f}, 3},
      {"R -3", r3_bar_rhombohedral, {7.0f, 7.02f, 7.0f, 80.0f, 80.0f, 80.0f}, 3},
      {"R -3", r3_bar_rhombohedral, {7.0f, 7.0f, 7.0f, 80.0f, 80.0f, 80.2f}, 3},
      {"R 3", {"x,y,z", "z,x,y"}, {7.0f, 7.0f, 7.0f, 80.0f, 80.0f, 80.0f}, -1},
  };
  for (const auto& c : cases) {
    std::string transcript;
    // The symbols hardly differ here, so a failure names the second length and the last angle,
    // which tell the cases expecting 3 apart.
    EXPECT_EQ(lattice_of(c, transcript), c.expected) << c.cell[1] << " " << c.cell[5];
  }
}

TEST(LatticeType, SymbolWithoutLatticeLetterIsAnError) {
  const struct {
    const char* symbol;
    const char* shown;
  } cases[] = {
      {"Q 1", "Q 1"}, {"  q 1", "Q 1"},  // the message shows the work text: upper case, left-justified
      {"", ""},       {"-", ""},        {"- -P 1", "-P 1"},  // only one leading minus is removed
  };
  for (const auto& c : cases) {
    std::string transcript;
    // The 0 inside the braces just fills the field expected, which lattice_of does not read; the 0
    // after the call is the code checked.
    EXPECT_EQ(lattice_of({c.symbol, {"x,y,z"}, orthogonal, 0}, transcript), 0) << c.symbol;
    std::string shown = c.shown;
    // The message pads the symbol with blanks to 32 characters, even when nothing of it is left.
    shown.resize(32, ' ');
    EXPECT_EQ(transcript, "Error in space group symbol: " + shown + "\n") << c.symbol;
  }
}

TEST(LatticeType, CubicGroups) {
  using namespace space_groups;
  // An inversion through a centre c shifts by 2c. With the centre at 1/8,1/8,1/8 the shift is
  // 1/4,1/4,1/4, which is neither whole nor a face-centring vector, hence -4.
  const struct {
    const char* symbol;
    std::set<Op> group;
    int expected;
  } cases[] = {
      {"F m -3 m", fm3m(), 4},
      {"F d -3 m :2", fd3m_origin_2(), 4},
      {"F d -3 m :1", fd3m_origin_1(), -4},  // the inversion centre lies at 1/8, 1/8, 1/8
  };
  for (const auto& c : cases) {
    // 48 rotations times 4 face-centring translations make 192; a wrong group would make the
    // lattice code below meaningless.
    ASSERT_EQ(c.group.size(), 192u) << c.symbol;
    std::string transcript;
    EXPECT_EQ(lattice_of({c.symbol, texts_of(table_order(c.group, face_centring)), orthogonal, 0}, transcript),
              c.expected)
        << c.symbol;
  }
}

// Each operator row holds three matrix elements followed by that row's translation.
SymmetryOperator rotation(std::array<std::array<float, 3>, 3> m, Translation t = {0, 0, 0}) {
  SymmetryOperator op{};
  for (std::size_t r = 0; r < 3; ++r) op[r] = {m[r][0], m[r][1], m[r][2], t[r]};
  return op;
}

TEST(OperatorRelations, RotationsCompareWithinATolerance) {
  // These are the second and fourth operators of p21c. Their matrices are negatives of each other
  // while their translations are equal, so a comparison that looked at translations would show up.
  const SymmetryOperator screw = rotation({{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, {0, 0.5f, 0.5f});
  const SymmetryOperator glide = rotation({{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {0, 0.5f, 0.5f});
  EXPECT_TRUE(same_rotation(screw, rotation({{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}})));  // translations play no part
  EXPECT_TRUE(opposite_rotation(screw, glide));
  EXPECT_FALSE(same_rotation(screw, glide));
  // This and the next line bracket the tolerance: a difference of about 0.0000005 passes and one
  // of 0.000002 does not.
  EXPECT_TRUE(same_rotation(identity_operator, rotation({{{1, 0, 0}, {0, 1.0000005f, 0}, {0, 0, 1}}})));
  EXPECT_FALSE(same_rotation(identity_operator, rotation({{{1, 0, 0}, {0, 1.000002f, 0}, {0, 0, 1}}})));
  EXPECT_TRUE(same_rotation(negative_unit_operator, rotation({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}})));
  EXPECT_TRUE(opposite_rotation(identity_operator, negative_unit_operator));
}

TEST(OperatorRelations, TranslationsAreWholeByTheTruncatingRemainder) {
  // Translations are opposite when their sums are whole: here 0.5 + 0.5 = 1 and 0.25 - 0.25 = 0.
  EXPECT_TRUE(opposite_translation({0.5f, 0.25f, 0}, {0.5f, -0.25f, 0}));
  EXPECT_TRUE(opposite_translation({0.5f, 0, 0}, {1.5f, -2, 0}));
  EXPECT_TRUE(opposite_translation({0.5f, 0, 0}, {0.50000006f, 0, 0}));  // a hair above 1 is whole
  // The sum is about 0.9999999, and cutting off its whole part, 0, leaves nearly 1 rather than
  // nearly 0.
  EXPECT_FALSE(opposite_translation({0.5f, 0, 0}, {0.4999999f, 0, 0}));  // a hair below is not
  EXPECT_FALSE(opposite_translation({0.5f, 0, 0}, {0, 0, 0}));
}

TEST(OperatorRelations, CentringVectorsByLatticeCode) {
  // The difference of t1 and t2 is what counts, up to whole steps. For 0.75,0.75,0.25 and
  // 0.25,0.25,0.25 it is 0.5,0.5,0, a face-centring vector, so code 4 accepts it.
  const struct {
    Translation t1, t2;
    int lattice;
    bool expected;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f}, {0, 0, 0}, 2, true},
      {{0.5f, 0.5f, 0}, {0, 0, 0}, 2, false},
      {{2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {0, 0, 0}, 3, true},
      {{1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f}, {0, 0, 0}, 3, true},
      {{0, 0, 0}, {2.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, 3, true},  // minus the first is the second
      {{0.3333f, 0.6667f, 0.6667f}, {0, 0, 0}, 3, false},             // four decimals are not a third
      {{0, 0.5f, 0.5f}, {0, 0, 0}, 4, true},
      {{0.5f, 0, 0.5f}, {0, 0, 0}, 4, true},
      {{0.75f, 0.75f, 0.25f}, {0.25f, 0.25f, 0.25f}, 4, true},
      {{0.5f, 0.5f, 0.5f}, {0, 0, 0}, 4, false},
      {{0, 0.5f, 0.5f}, {0, 0, 0}, 5, true},
      {{0.5f, 0, 0.5f}, {0, 0, 0}, 5, false},
      {{0.5f, 0, 0.5f}, {0, 0, 0}, 6, true},
      {{0.5f, 0.5f, 0}, {0, 0, 0}, 7, true},
      {{0.5f, 0.5f, 1}, {0, 0, 0}, 7, true},
      {{0.5f, 0.5f, 0}, {0, 0, 0}, 1, false},  // the primitive lattice has no centring
      {{0, 0, 0}, {0, 0, 0}, 7, false},        // a difference of zero is not a centring vector
  };
  for (const auto& c : cases) {
    EXPECT_EQ(centring_related(c.t1, c.t2, c.lattice), c.expected)
        << c.lattice << ": " << c.t1[0] << " " << c.t1[1] << " " << c.t1[2];
  }
}

}  // namespace

}  // namespace symmetry
