// The settings of the standard list, the symbols that name them, and the file's group held against the symbol's.
#include "symmetry/named_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "operator_lists.h"
#include "support/scripted_console.h"
#include "symmetry/block_symmetry.h"
#include "symmetry/lattice_type.h"
#include "symmetry/space_group_settings.h"

namespace symmetry {

namespace {

/// The words of a universal symbol, its choice (" :1" and so on) left off.
std::vector<std::string> words_of(std::string_view symbol) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(symbol) + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!words.empty() && words.back()[0] == ':') words.pop_back();
  return words;
}

/// One word of a Hermann-Mauguin symbol as a word of its point group's symbol: screw axes as rotations
/// ("21" as "2", "42/n" as "4/m"), glide planes as mirrors.
std::string point_group_word(const std::string& word) {
  const std::size_t slash = word.find('/');
  const std::string axis = word.substr(0, slash);
  if (axis.find_first_of("abcdegmn") != std::string::npos) return "m";
  // The rotation's digit (after a "-"), without the screw's subscript.
  const std::string rotation = axis.substr(0, axis[0] == '-' ? 2 : 1);
  return slash == std::string::npos ? rotation : rotation + "/m";
}

/// The order of a point group by the words of its symbol, in any order and without its 1s: each of the
/// 32 point groups in every orientation the list writes, a cube's threefold axes marked "[111]".
const std::map<std::multiset<std::string>, int>& point_group_orders() {
  static const std::map<std::multiset<std::string>, int> orders = {
      {{"1"}, 1},
      {{"-1"}, 2},
      {{"2"}, 2},
      {{"m"}, 2},
      {{"2/m"}, 4},
      {{"2", "2", "2"}, 4},
      {{"2", "m", "m"}, 4},
      {{"m", "m", "m"}, 8},
      {{"4"}, 4},
      {{"-4"}, 4},
      {{"4/m"}, 8},
      {{"4", "2", "2"}, 8},
      {{"4", "m", "m"}, 8},
      {{"-4", "2", "m"}, 8},
      {{"4/m", "m", "m"}, 16},
      {{"3"}, 3},
      {{"-3"}, 6},
      {{"3", "2"}, 6},
      {{"3", "m"}, 6},
      {{"-3", "m"}, 12},
      {{"6"}, 6},
      {{"-6"}, 6},
      {{"6/m"}, 12},
      {{"6", "2", "2"}, 12},
      {{"6", "m", "m"}, 12},
      {{"-6", "2", "m"}, 12},
      {{"6/m", "m", "m"}, 24},
      {{"2", "3 [111]"}, 12},
      {{"m", "-3 [111]"}, 24},
      {{"4", "3 [111]", "2"}, 24},
      {{"-4", "3 [111]", "m"}, 24},
      {{"m", "-3 [111]", "m"}, 48},
  };
  return orders;
}

/// The lattice points of the conventional cell by the lattice letter; R on rhombohedral axes has one.
int centring_count(const SpaceGroupSetting& setting) {
  if (setting.hermann_mauguin.ends_with(":R")) return 1;
  switch (setting.hermann_mauguin[0]) {
    case 'P':
      return 1;
    case 'A':
    case 'B':
    case 'C':
    case 'I':
      return 2;
    case 'R':
      return 3;
    case 'F':
      return 4;
    default:
      return 0;
  }
}

// Every setting's order is the number of its lattice points times the order of its point group, both
// read from its Hermann-Mauguin symbol: a check apart from the reference the table was made from
// (tools/space_group_settings.py check compares it with cctbx). The Hall symbol agrees with it on the
// lattice and on the inversion, and each setting is found by both its symbols.
TEST(SpaceGroupSettings, EveryOrderIsItsLatticeTimesItsPointGroup) {
  const auto settings = space_group_settings();
  ASSERT_EQ(settings.size(), 530u);
  std::set<int> numbers;
  for (const SpaceGroupSetting& setting : settings) {
    numbers.insert(setting.number);
    std::vector<std::string> words = words_of(setting.hermann_mauguin);
    ASSERT_GE(words.size(), 2u) << setting.hermann_mauguin;
    std::multiset<std::string> point_group;
    for (std::size_t w = 1; w < words.size(); ++w) {
      // A threefold axis in the second place is a cube's body diagonal: 2 3 is cubic, 3 2 trigonal.
      const std::string word = point_group_word(words[w]);
      point_group.insert(w == 2 && (word == "3" || word == "-3") ? word + " [111]" : word);
    }
    if (point_group.size() > 1) point_group.erase("1");
    const auto found = point_group_orders().find(point_group);
    ASSERT_NE(found, point_group_orders().end()) << setting.hermann_mauguin;
    EXPECT_EQ(setting.order, centring_count(setting) * found->second) << setting.hermann_mauguin;

    // -1, -3, a plane normal to an even axis, or m m m.
    const bool centrosymmetric = point_group == std::multiset<std::string>{"m", "m", "m"} ||
                                 std::any_of(point_group.begin(), point_group.end(), [](const std::string& w) {
                                   return w == "-1" || w.starts_with("-3") || w.ends_with("/m");
                                 });
    // An inversion at the origin leads the Hall symbol; one elsewhere is a generator "-1" with its shift.
    const bool hall_inversion = setting.hall[0] == '-' || setting.hall.find(" -1") != std::string_view::npos;
    EXPECT_EQ(hall_inversion, centrosymmetric) << setting.hall;
    const char hall_letter = setting.hall[setting.hall[0] == '-' ? 1 : 0];
    EXPECT_EQ(hall_letter, setting.hermann_mauguin.ends_with(":R") ? 'P' : setting.hermann_mauguin[0]) << setting.hall;

    const bool rhombohedral_axes = setting.hermann_mauguin.ends_with(":R");
    const int lattice = rhombohedral_axes ? 1 : 3;
    EXPECT_EQ(named_group_order(setting.hermann_mauguin, SymbolItem::hermann_mauguin, lattice), setting.order)
        << setting.hermann_mauguin;
    EXPECT_EQ(named_group_order(setting.hall, SymbolItem::hall, lattice), setting.order) << setting.hall;
  }
  EXPECT_EQ(numbers.size(), 230u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 230);
}

TEST(NamedGroupOrder, SymbolsAsCifsWriteThem) {
  constexpr auto hm = SymbolItem::hermann_mauguin;
  constexpr auto hall = SymbolItem::hall;
  struct Case {
    const char* symbol;
    SymbolItem item;
    int lattice_code;
    int order;  // 0: not checked
  };
  const std::vector<Case> cases = {
      {"P 1 21/c 1", hm, 1, 4},
      {"P 1 21/n 1", hm, 1, 4},
      // blanks, underscores, letter case
      {"P21/c", hm, 1, 4},
      {"  p 1 21/N 1    ", hm, 1, 4},
      {"P_1_21/c_1", hm, 1, 4},
      {"p n m a", hm, -1, 8},
      // subscripts in brackets and between tildes
      {"P2(1)/c", hm, 1, 4},
      {"P 2(1) 2(1) 2(1)", hm, -1, 4},
      {"P2~1~/n", hm, 1, 4},
      {"P 4~2~/n m c", hm, 1, 16},
      {"P 4~2~/n b c :2", hm, 2, 16},
      {"P2(1/c", hm, 1, 0},  // a bracket that closes nothing
      // the short monoclinic forms, for a unique axis b only
      {"C 2/c", hm, 7, 8},
      {"I 2/a", hm, 2, 8},
      {"P 2/m", hm, 1, 4},
      {"P 1 1 21/b", hm, 1, 4},
      {"P m m 2", hm, -1, 4},
      // choices of origin, written every way
      {"P 4/n m m :1", hm, 1, 16},
      {"P4/nmm:2", hm, 1, 16},
      {"P 4/n m m", hm, 1, 16},
      {"F d -3 m S", hm, 4, 192},
      {"F d -3 m Z", hm, 4, 192},
      {"F d -3 m (origin choice 2)", hm, 4, 192},
      {"Fd-3m (Origin Choice 1)", hm, 4, 192},
      {"P n n n :2", hm, 1, 8},
      // a choice the group does not have is passed over
      {"P 42/m m c S", hm, 1, 16},
      {"P 1 21/c 1 :2", hm, 1, 4},
      // an R symbol names its axes, or leaves them to the cell
      {"R 3 :H", hm, -3, 9},
      {"R 3 :R", hm, -1, 3},
      {"R -3 H", hm, 3, 18},
      {"R -3 R", hm, 1, 6},
      {"R 3 : H", hm, -1, 9},
      {"R 3 :H", hm, -1, 9},  // the symbol's own axes, whatever the cell
      {"R 3", hm, -3, 9},
      {"R 3", hm, -1, 3},
      {"R -3 c", hm, 3, 36},
      {"R -3 c", hm, 1, 12},
      {"r 3 2", hm, -1, 6},
      // Hall symbols, apart from Hermann-Mauguin ones
      {"-P 2ybc", hall, 1, 4},
      {"-p 2YBC", hall, 1, 4},
      {" -P   2ybc ", hall, 1, 4},
      {"-P2ybc", hall, 1, 0},
      {"-P 2ybc", hm, 1, 0},
      {"P 21/c", hall, 1, 0},
      {"P 4 2", hall, -1, 8},  // P 4 2 2
      {"P 4 2", hm, -1, 4},    // P 42
      {"P 42", hall, -1, 0},
      {"P 3*", hall, -1, 3},
      {"-R 3 2\"c", hall, 3, 36},
      {"F 4d 2 3 -1d", hall, 4, 192},
      // settings outside the list are not checked
      {"B m e b", hm, 6, 0},
      {"C m c e", hm, 7, 0},
      {"P 21/c 21/c", hm, 1, 0},
      {"", hm, 1, 0},
      {"", hall, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(named_group_order(text::FixedText<space_group_symbol_length>(c.symbol).view(), c.item, c.lattice_code),
              c.order)
        << "'" << c.symbol << "' as " << (c.item == hall ? "Hall" : "H-M") << ", lattice " << c.lattice_code;
  }
}

/// A block's symmetry settled as the conversion settles it: the symbol, the listed operators, the cell.
struct Settled {
  std::unique_ptr<BlockSymmetry> symmetry = std::make_unique<BlockSymmetry>();
  std::string transcript;
};

Settled settle(const char* symbol, const std::vector<std::string>& texts, const std::array<float, 6>& cell,
               SymbolItem item = SymbolItem::hermann_mauguin) {
  Settled settled;
  initialise_block_symmetry(*settled.symmetry);
  settled.symmetry->symbol_item = item;
  const ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted) << symbol;
  settled.symmetry->operators = parsed.operators;
  for (std::size_t slot = 0; slot < texts.size() && slot < OperatorTable::max_operators; ++slot) {
    settled.symmetry->operators.slots[slot].text.assign(texts[slot]);
  }
  test_support::ScriptedConsole console;
  EXPECT_TRUE(
      settle_lattice(text::FixedText<space_group_symbol_length>(symbol).view(), cell, console, *settled.symmetry));
  settled.transcript = console.transcript();
  return settled;
}

constexpr std::array<float, 6> monoclinic = {5, 6, 7, 90, 101, 90};
constexpr std::array<float, 6> orthogonal = {5, 6, 7, 90, 90, 90};

TEST(CheckNamedGroup, TheFilesGroupAgainstTheSymbols) {
  struct Case {
    const char* what;
    const char* symbol;
    std::vector<std::string> texts;
    std::array<float, 6> cell;
    const char* transcript;
    bool not_the_cifs_group;
  };
  const std::vector<Case> cases = {
      {"the whole group",
       "P 1 21/c 1",
       {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y+1/2, z+1/2"},
       monoclinic,
       "",
       false},
      {"the group's own translations written out",
       "P 1 21/n 1",
       {"x, y, z", "x+1, y, z", "x, y-1, z"},
       monoclinic,
       "Warning: the symmetry operators form a group of order 1; space group P 1 21/n 1 has order 4\n",
       true},
      {"the identity moved by a whole cell",
       " P -1 ",
       {"x, y, z", "x+1, y, z"},
       monoclinic,
       "Warning: the symmetry operators form a group of order 1; space group P -1 has order 2\n",
       true},
      {"the identity alone says nothing", "P -1", {"x, y, z"}, monoclinic, "", true},
      {"the identity alone in P 1", "P 1", {"x, y, z"}, monoclinic, "", false},
      {"a centring that no record writes", "P 1", {"x, y, z", "x+1/2, y+1/2, z"}, monoclinic, "", true},
      {"a list lacking its centring: LATT adds it",
       "C 1 2/c 1",
       {"x, y, z", "-x, y, -z+1/2", "-x, -y, -z", "x, -y, z+1/2"},
       monoclinic,
       "Warning: the symmetry operators hold no centring translation of lattice C; LATT adds them\n",
       false},
      {"centring and order warnings together",
       "C 2 2 2",
       {"x, y, z", "-x, -y, z"},
       orthogonal,
       "Warning: the symmetry operators hold no centring translation of lattice C; LATT adds them\n"
       "Warning: the symmetry operators form a group of order 4; space group C 2 2 2 has order 8\n",
       true},
      {"no group: the group warning alone",
       "P 2/m",
       {"x, y, z", "-x, y, -z", "x, y, -z"},
       orthogonal,
       "Warning: the symmetry operators do not form a group\n",
       false},
      {"a symbol outside the list",
       "B m e b",
       {"x, y, z", "-x, -y, z", "x+1/2, y, z+1/2", "-x+1/2, -y, z+1/2"},
       orthogonal,
       "",
       false},
      {"more operations than the symbol has",
       "P 2",
       {"x, y, z", "-x, y, -z", "-x, -y, -z"},
       monoclinic,
       "Warning: the symmetry operators form a group of order 4; space group P 2 has order 2\n",
       true},
  };
  for (const Case& c : cases) {
    const Settled settled = settle(c.symbol, c.texts, c.cell);
    EXPECT_EQ(settled.transcript, c.transcript) << c.what;
    EXPECT_EQ(settled.symmetry->not_the_cifs_group, c.not_the_cifs_group) << c.what;
  }

  // The warning comes before the cell's.
  const Settled misfit = settle(
      "P 4", {"x, y, z", "-x, -y, z", "-y, x, z", "y, -x, z", "-x, -y, -z", "x, y, -z", "y, -x, -z", "-y, x, -z"},
      orthogonal);
  EXPECT_EQ(misfit.transcript,
            "Warning: the symmetry operators form a group of order 8; space group P 4 has order 4\n"
            "Warning: symmetry operator -y, x, z does not suit the cell\n");

  // A Hall symbol is looked up as one.
  const Settled hall = settle("-P 2ybc", {"x, y, z", "-x, y+1/2, -z+1/2"}, monoclinic, SymbolItem::hall);
  EXPECT_EQ(hall.transcript,
            "Warning: the symmetry operators form a group of order 2; space group -P 2ybc has order 4\n");
  EXPECT_TRUE(hall.symmetry->not_the_cifs_group);
}

}  // namespace

}  // namespace symmetry
