// Whole operator lists through the lattice code and the operators chosen for SYMM records, checked
// against the groups.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "diamond_operators.h"
#include "operator_lists.h"
#include "space_groups.h"
#include "support/scripted_console.h"
#include "symmetry/lattice_type.h"
#include "symmetry/operator_relations.h"

namespace symmetry {

namespace {

using namespace space_groups;

struct Converted {
  int lattice = 0;
  /// The operators of the slots that get a SYMM record, in slot order.
  std::vector<SymmetryOperator> written;
};

/// The operators of the texts as parsed, the identity left out.
std::vector<SymmetryOperator> operators_of(const std::vector<std::string>& texts) {
  const ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted);
  return added_operators(parsed.operators);
}

Converted convert(const char* symbol, const std::vector<std::string>& texts,
                  std::array<float, 6> cell = {10, 11, 12, 90, 90, 90}) {
  ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted) << symbol;
  EXPECT_EQ(parsed.transcript, "") << symbol;
  test_support::ScriptedConsole console;
  Converted converted;
  converted.lattice =
      lattice_type(text::FixedText<space_group_symbol_length>(symbol).view(), cell, parsed.operators, console);
  const SymmSlots slots = written_slots(converted.lattice, parsed.operators);
  for (std::size_t slot = 1; slot < parsed.operators.operator_count; ++slot) {
    if (slots[slot]) converted.written.push_back(parsed.operators.slots[slot].op);
  }
  return converted;
}

std::vector<std::array<int, 3>> centring_of(int lattice) {
  switch (std::abs(lattice)) {
    case 2:
      return {{12, 12, 12}};
    case 3:
      return {{16, 8, 8}, {8, 16, 16}};
    case 4:
      return face_centring;
    case 5:
      return {{0, 12, 12}};
    case 6:
      return {{12, 0, 12}};
    case 7:
      return {{12, 12, 0}};
    default:
      return {};
  }
}

// The group that a refinement program builds from the file: the operators of the SYMM records,
// the centring of the lattice code, and the inversion when it is positive.
std::set<Op> group_of_file(const Converted& converted) {
  std::vector<Op> generators;
  for (const SymmetryOperator& op : converted.written) generators.push_back(from_operator(op));
  for (const auto& v : centring_of(converted.lattice)) generators.push_back(translation(v));
  if (converted.lattice > 0) generators.push_back(inversion);
  return closure(generators);
}

// The operators of a list as parsed, the identity slot included.
std::set<Op> group_listed(const std::vector<std::string>& texts) {
  const ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted);
  std::set<Op> listed;
  for (std::size_t slot = 0; slot < parsed.operators.operator_count; ++slot) {
    listed.insert(from_operator(parsed.operators.slots[slot].op));
  }
  return listed;
}

TEST(WriteSymmRecords, LatticeCodeAndWrittenOperatorsOfWholeLists) {
  const std::vector<std::string> r3 = {"x,y,z",
                                       "-y,x-y,z",
                                       "-x+y,-x,z",
                                       "x+2/3,y+1/3,z+1/3",
                                       "-y+2/3,x-y+1/3,z+1/3",
                                       "-x+y+2/3,-x+1/3,z+1/3",
                                       "x+1/3,y+2/3,z+2/3",
                                       "-y+1/3,x-y+2/3,z+2/3",
                                       "-x+y+1/3,-x+2/3,z+2/3"};
  std::vector<std::string> r3_bar = r3;
  for (const char* text :
       {"-x,-y,-z", "y,-x+y,-z", "x-y,x,-z", "-x+2/3,-y+1/3,-z+1/3", "-x+1/3,-y+2/3,-z+2/3", "x-y+1/3,x+2/3,-z+2/3"}) {
    r3_bar.push_back(text);
  }
  const std::vector<std::string> r3_written = {"-y,x-y,z", "-x+y,-x,z"};
  const std::array<float, 6> orthogonal = {10, 11, 12, 90, 90, 90};
  const std::array<float, 6> hexagonal = {9, 9, 12, 90, 90, 120};

  const struct {
    const char* symbol;
    std::vector<std::string> texts;
    std::array<float, 6> cell;
    int lattice;
    std::vector<std::string> written;  // the texts of the operators that get a SYMM record
  } cases[] = {
      {"P 21/c",
       {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y+1/2, z+1/2"},
       orthogonal,
       1,
       {"-x,y+1/2,-z+1/2"}},
      {"P 21 21 21",
       {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"},
       orthogonal,
       -1,
       {"-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"}},
      // One of eight operators is kept: the lattice supplies the centring and the inversion.
      {"C 2/c",
       {"x, y, z", "-x, y, -z+1/2", "x+1/2, y+1/2, z", "-x+1/2, y+1/2, -z+1/2", "-x, -y, -z", "x, -y, z-1/2",
        "-x+1/2, -y+1/2, -z", "x+1/2, -y+1/2, z-1/2"},
       orthogonal,
       7,
       {"-x,y,-z+1/2"}},
      // Rhombohedral centring in hexagonal axes, without and with the inversion.
      {"R 3", r3, hexagonal, -3, r3_written},
      {"R -3", r3_bar, hexagonal, 3, r3_written},
      // Rhombohedral axes: no centring.
      {"R -3",
       {"x,y,z", "z,x,y", "y,z,x", "-x,-y,-z", "-z,-x,-y", "-y,-z,-x"},
       {7, 7, 7, 80, 80, 80},
       1,
       {"z,x,y", "y,z,x"}},
      // A duplicate is written twice, a pure translation never.
      {"P 21 21 21",
       {"x,y,z", "-x+1/2,-y,z+1/2", "-x+1/2,-y,z+1/2", "x+1/2,y+1/2,z"},
       orthogonal,
       -1,
       {"-x+1/2,-y,z+1/2", "-x+1/2,-y,z+1/2"}},
      // Only the identity, and the inversion at the origin, give no record.
      {"P 1", {"x,y,z"}, orthogonal, -1, {}},
      {"P -1", {"x,y,z", "-x,-y,-z"}, orthogonal, 1, {}},
  };
  for (const auto& c : cases) {
    const Converted converted = convert(c.symbol, c.texts, c.cell);
    EXPECT_EQ(converted.lattice, c.lattice) << c.symbol;
    EXPECT_EQ(converted.written, operators_of(c.written)) << c.symbol;
  }
}

// An inversion centre away from the origin is kept as an operator of its own: the lattice code
// is negative and no inversion partner is dropped.
TEST(WriteSymmRecords, InversionCentreAwayFromTheOrigin) {
  const std::vector<std::string> pnnn_1 = {"x,y,z",
                                           "-x,-y,z",
                                           "-x,y,-z",
                                           "x,-y,-z",
                                           "-x+1/2,-y+1/2,-z+1/2",
                                           "x+1/2,y+1/2,-z+1/2",
                                           "x+1/2,-y+1/2,z+1/2",
                                           "-x+1/2,y+1/2,z+1/2"};
  const Converted c = convert("P n n n :1", pnnn_1);
  EXPECT_EQ(c.lattice, -1);
  ASSERT_EQ(c.written.size(), 7u);
  EXPECT_EQ(c.written[3], operators_of({"-x+1/2,-y+1/2,-z+1/2"})[0]);
  EXPECT_EQ(group_of_file(c), group_listed(pnnn_1));

  // An inversion through a centring point is supplied by the lattice.
  const Converted c_centred = convert("C -1", {"x,y,z", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,-z", "-x,-y,-z"});
  EXPECT_EQ(c_centred.lattice, 7);
  EXPECT_TRUE(c_centred.written.empty());
}

TEST(WriteSymmRecords, FaceCentredCubicGroupsIn192Operators) {
  const struct {
    const char* symbol;
    std::set<Op> group;
    int lattice;
    std::size_t written;
  } cases[] = {
      // 192 = 48 rotations x 4 centring translations. With the inversion at the origin the lattice
      // supplies it and the centring: 192 / 8 = 24 operators, the identity among them.
      {"F m -3 m", fm3m(), 4, 23},
      {"F d -3 m :2", fd3m_origin_2(), 4, 23},
      // With the inversion centre at 1/8, 1/8, 1/8 only the centring is supplied: 192 / 4 = 48.
      {"F d -3 m :1", fd3m_origin_1(), -4, 47},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.group.size(), 192u) << c.symbol;
    const std::vector<Op> table = table_order(c.group, face_centring);
    for (const auto& order : {table, interleaved_order(table, 3)}) {
      const Converted converted = convert(c.symbol, texts_of(order));
      EXPECT_EQ(converted.lattice, c.lattice) << c.symbol;
      EXPECT_EQ(converted.written.size(), c.written) << c.symbol;
      EXPECT_EQ(group_of_file(converted), c.group) << c.symbol;
    }
  }
}

TEST(WriteSymmRecords, DiamondSampleOperatorList) {
  std::vector<std::string> texts;
  std::istringstream in{std::string(diamond_operator_list)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) texts.push_back(line);
  }
  ASSERT_EQ(texts.size(), 192u);
  EXPECT_EQ(parse_list(texts).operators.operator_count, 192u);
  EXPECT_EQ(group_listed(texts), fd3m_origin_1());  // the file's list is the group of F 4d 2 3 -1d

  const Converted c = convert("F d -3 m :1", texts, {3.56679f, 3.56679f, 3.56679f, 90, 90, 90});
  EXPECT_EQ(c.lattice, -4);
  ASSERT_EQ(c.written.size(), 47u);
  EXPECT_EQ(c.written.front(), operators_of({"z+3/4,-x+3/4,y+1/4"})[0]);
  EXPECT_EQ(group_of_file(c), fd3m_origin_1());
}

}  // namespace

}  // namespace symmetry
