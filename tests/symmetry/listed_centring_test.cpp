// Operator lists that lack, hold, or exceed the centring translations of their lattice code.
#include "symmetry/listed_centring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator_lists.h"
#include "space_groups.h"

namespace symmetry {

namespace {

// The lattice codes as LATT writes them: positive for a centrosymmetric list.
constexpr int p_code = -1;
constexpr int i_code = 2;
constexpr int r_code = -3;
constexpr int f_code = 4;
constexpr int a_code = -5;
constexpr int c_code = 7;

// The four operators of the primitive cell. The first half of c2_c is this same list, and its
// second half is each of the four moved by (1/2, 1/2, 0).
const std::vector<std::string> p2_c = {"x, y, z", "-x, y, -z+1/2", "-x, -y, -z", "x, -y, z+1/2"};
const std::vector<std::string> c2_c = {
    "x, y, z",         "-x, y, -z+1/2",         "-x, -y, -z",         "x, -y, z+1/2",
    "x+1/2, y+1/2, z", "-x+1/2, y+1/2, -z+1/2", "-x+1/2, -y+1/2, -z", "x+1/2, -y+1/2, z+1/2"};
// Three rotations, then the same three moved by (2/3, 1/3, 1/3) and by (1/3, 2/3, 2/3): 3 x 3 = 9
// operators.
const std::vector<std::string> r3_hexagonal = {"x, y, z",
                                               "-y, x-y, z",
                                               "-x+y, -x, z",
                                               "x+2/3, y+1/3, z+1/3",
                                               "-y+2/3, x-y+1/3, z+1/3",
                                               "-x+y+2/3, -x+1/3, z+1/3",
                                               "x+1/3, y+2/3, z+2/3",
                                               "-y+1/3, x-y+2/3, z+2/3",
                                               "-x+y+1/3, -x+2/3, z+2/3"};
const std::vector<std::string> r3_hexagonal_primitive_part = {"x, y, z", "-y, x-y, z", "-x+y, -x, z"};

TEST(ListedCentring, ListsThatLackTheirLatticesCentring) {
  using namespace space_groups;
  // P 2/c's four operators, each twice, under a C symbol: duplicates hold no translation.
  std::vector<std::string> p2_c_twice = p2_c;
  // This gives eight entries, as many as c2_c has, so the number of operators alone cannot tell
  // the list without centring from the one with it.
  p2_c_twice.insert(p2_c_twice.end(), p2_c.begin(), p2_c.end());
  // Both cuts of this list rely on its order: the 48 operators of the primitive part first, then
  // the copies one centring at a time. Half of 192 is 96, the primitive part and one block of
  // copies; the first 48 hold no centring at all.
  const std::vector<Op> fm3m_table = table_order(fm3m(), face_centring);
  const std::vector<std::string> fm3m_texts = texts_of(fm3m_table);
  std::vector<std::string> f_one_centring = fm3m_texts;
  f_one_centring.resize(f_one_centring.size() / 2);  // the primitive part and the (0, 1/2, 1/2) copies
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int lattice_code;
    bool lacks;
  };
  // The expected value is true when the list lacks centring. Holding part of it is not enough: F
  // with one of its three translations still counts as lacking. The identity alone is the
  // exception, expected false although it holds no translation. A shift of -1/2 equals 1/2 after
  // adding a whole cell, so both spellings are the C centring. The twofold at two heights lists no
  // bare translation, but -x, y, -z and -x, y, -z+1/2 share a rotation and differ by (0, 0, 1/2),
  // which implies one.
  const std::vector<Case> cases = {
      {"C 1 2/c 1 with the operators of P 2/c, each twice", p2_c_twice, c_code, true},
      {"C 1 2/c 1 with the operators of P 2/c", p2_c, c_code, true},
      {"C 2/c with its centred copies", c2_c, c_code, false},
      {"C 1 with the pure translation", {"x, y, z", "x+1/2, y+1/2, z"}, c_code, false},
      {"C 1 with the pure translation written -1/2", {"x, y, z", "x-1/2, y+1/2, z"}, c_code, false},
      {"C 1 with the pure translation written 0.5000", {"x, y, z", "x+0.5000, y+0.5000, z"}, c_code, false},
      {"C -1 without it", {"x, y, z", "-x, -y, -z"}, c_code, true},
      {"the identity alone", {"x, y, z"}, c_code, false},
      {"I 2 without the body centring", {"x, y, z", "-x, y, -z"}, i_code, true},
      {"I 2 with it", {"x, y, z", "-x, y, -z", "x+1/2, y+1/2, z+1/2", "-x+1/2, y+1/2, -z+1/2"}, i_code, false},
      {"A 2 without its centring", {"x, y, z", "-x, y, -z"}, a_code, true},
      {"R 3 on hexagonal axes, all nine operators", r3_hexagonal, r_code, false},
      {"R 3 on hexagonal axes, the three without centring", r3_hexagonal_primitive_part, r_code, true},
      // On rhombohedral axes the lattice code is 1: nothing is centred.
      {"R 3 on rhombohedral axes", {"x, y, z", "z, x, y", "y, z, x"}, p_code, false},
      {"F m -3 m with all 192", fm3m_texts, f_code, false},
      {"F m -3 m with one of its three centrings", f_one_centring, f_code, true},
      {"F m -3 m with its primitive part", std::vector<std::string>(fm3m_texts.begin(), fm3m_texts.begin() + 48),
       f_code, true},
      // More centring than the letter, or a translation of another kind: as before, silent.
      {"P 1 with a C centring", {"x, y, z", "x+1/2, y+1/2, z"}, p_code, false},
      {"C 1 with an F centring", {"x, y, z", "x+1/2, y+1/2, z", "x, y+1/2, z+1/2", "x+1/2, y, z+1/2"}, c_code, false},
      {"C 2 with a twofold listed at two heights", {"x, y, z", "-x, y, -z", "-x, y, -z+1/2"}, c_code, false},
      {"C 1 with the translation written 0.333", {"x, y, z", "x+0.333, y+0.5, z"}, c_code, false},
  };
  for (const Case& c : cases) {
    // The texts go through the parser first, so the spellings 1/2, -1/2 and 0.5000 are tested as
    // the parser delivers them and not as operators built by hand.
    const ParsedList parsed = parse_list(c.texts);
    // A list that is not accepted ends the whole test here, since its operators would make the
    // next check meaningless. A wrong answer there lets the remaining cases run.
    ASSERT_TRUE(parsed.accepted) << c.what;
    EXPECT_EQ(lacks_centring_translations(parsed.operators, c.lattice_code), c.lacks) << c.what;
  }
}

TEST(ListedCentring, WarningNamesTheLetter) {
  // The expected text begins with a blank that belongs to the record; a console transcript shows
  // the same warning without it.
  EXPECT_EQ(missing_centring_warning(7),
            " Warning: the symmetry operators hold no centring translation of lattice C; LATT adds them");
  // A negative code yields its letter just as a positive one does: -3 gives R, as 7 gives C and 4
  // gives F.
  EXPECT_EQ(missing_centring_warning(-3),
            " Warning: the symmetry operators hold no centring translation of lattice R; LATT adds them");
  EXPECT_EQ(missing_centring_warning(4),
            " Warning: the symmetry operators hold no centring translation of lattice F; LATT adds them");
}

}  // namespace

}  // namespace symmetry
