// Whole operator lists through the lattice code and the SYMM records, checked against the groups.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "diamond_operators.h"
#include "insfile/records.h"
#include "operator_lists.h"
#include "platform/files.h"
#include "space_groups.h"
#include "support/record_capture.h"
#include "support/scripted_console.h"
#include "support/text_lines.h"
#include "symmetry/lattice_type.h"
#include "symmetry/operator_relations.h"

namespace symmetry {

namespace {

using namespace space_groups;

struct Converted {
  int lattice = 0;
  std::vector<std::string> records;
};

Converted convert(const char* symbol, const std::vector<std::string>& texts,
                  std::array<float, 6> cell = {10, 11, 12, 90, 90, 90}) {
  ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted) << symbol;
  EXPECT_EQ(parsed.transcript, "") << symbol;
  test_support::ScriptedConsole console;
  Converted converted;
  converted.lattice =
      lattice_type(text::FixedText<space_group_symbol_length>(symbol).view(), cell, parsed.operators, console);
  test_support::RecordCapture out;
  const SymmSlots slots = written_slots(converted.lattice, parsed.operators);
  for (std::size_t slot = 1; slot < parsed.operators.operator_count; ++slot) {
    if (slots[slot]) insfile::write_symm_record(out, parsed.operators.slots[slot].op);
  }
  converted.records = test_support::lines_of(out.text());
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

// The group that a refinement program builds from the file: the SYMM operators read back
// through the parser, the centring of the lattice code, and the inversion when it is positive.
std::set<Op> group_of_file(const Converted& converted) {
  std::vector<std::string> texts;
  for (const std::string& record : converted.records) {
    EXPECT_EQ(record.substr(0, 8), "SYMM    ");
    texts.push_back(record.substr(8));
  }
  const ParsedList parsed = parse_list(texts);
  EXPECT_TRUE(parsed.accepted);
  std::vector<Op> generators;
  for (const SymmetryOperator& op : added_operators(parsed.operators)) generators.push_back(from_operator(op));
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

TEST(WriteSymmRecords, LatticeCodeAndRecordsOfWholeLists) {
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
  const std::vector<std::string> r3_records = {"SYMM     - Y, + X - Y, + Z", "SYMM     - X + Y, - X, + Z"};
  const std::array<float, 6> orthogonal = {10, 11, 12, 90, 90, 90};
  const std::array<float, 6> hexagonal = {9, 9, 12, 90, 90, 120};

  const struct {
    const char* symbol;
    std::vector<std::string> texts;
    std::array<float, 6> cell;
    int lattice;
    std::vector<std::string> records;
  } cases[] = {
      {"P 21/c",
       {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y+1/2, z+1/2"},
       orthogonal,
       1,
       {"SYMM     - X, 1/2 + Y, 1/2 - Z"}},
      {"P 21 21 21",
       {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"},
       orthogonal,
       -1,
       {"SYMM     1/2 - X, - Y, 1/2 + Z", "SYMM     - X, 1/2 + Y, 1/2 - Z", "SYMM     1/2 + X, 1/2 - Y, - Z"}},
      // One of eight operators is kept: the lattice supplies the centring and the inversion.
      {"C 2/c",
       {"x, y, z", "-x, y, -z+1/2", "x+1/2, y+1/2, z", "-x+1/2, y+1/2, -z+1/2", "-x, -y, -z", "x, -y, z-1/2",
        "-x+1/2, -y+1/2, -z", "x+1/2, -y+1/2, z-1/2"},
       orthogonal,
       7,
       {"SYMM     - X, + Y, 1/2 - Z"}},
      // Rhombohedral centring in hexagonal axes, without and with the inversion.
      {"R 3", r3, hexagonal, -3, r3_records},
      {"R -3", r3_bar, hexagonal, 3, r3_records},
      // Rhombohedral axes: no centring.
      {"R -3",
       {"x,y,z", "z,x,y", "y,z,x", "-x,-y,-z", "-z,-x,-y", "-y,-z,-x"},
       {7, 7, 7, 80, 80, 80},
       1,
       {"SYMM     + Z, + X, + Y", "SYMM     + Y, + Z, + X"}},
      // A duplicate is written twice, a pure translation never.
      {"P 21 21 21",
       {"x,y,z", "-x+1/2,-y,z+1/2", "-x+1/2,-y,z+1/2", "x+1/2,y+1/2,z"},
       orthogonal,
       -1,
       {"SYMM     1/2 - X, - Y, 1/2 + Z", "SYMM     1/2 - X, - Y, 1/2 + Z"}},
      // Only the identity, and the inversion at the origin, give no record.
      {"P 1", {"x,y,z"}, orthogonal, -1, {}},
      {"P -1", {"x,y,z", "-x,-y,-z"}, orthogonal, 1, {}},
  };
  for (const auto& c : cases) {
    const Converted converted = convert(c.symbol, c.texts, c.cell);
    EXPECT_EQ(converted.lattice, c.lattice) << c.symbol;
    EXPECT_EQ(converted.records, c.records) << c.symbol;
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
  EXPECT_EQ(c.records.size(), 7u);
  EXPECT_EQ(c.records[3], "SYMM     1/2 - X, 1/2 - Y, 1/2 - Z");
  EXPECT_EQ(group_of_file(c), group_listed(pnnn_1));

  // An inversion through a centring point is supplied by the lattice.
  const Converted c_centred = convert("C -1", {"x,y,z", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,-z", "-x,-y,-z"});
  EXPECT_EQ(c_centred.lattice, 7);
  EXPECT_TRUE(c_centred.records.empty());
}

TEST(WriteSymmRecords, FaceCentredCubicGroupsIn192Operators) {
  const struct {
    const char* symbol;
    std::set<Op> group;
    int lattice;
    std::size_t records;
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
      EXPECT_EQ(converted.records.size(), c.records) << c.symbol;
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
  EXPECT_EQ(c.records.size(), 47u);
  EXPECT_EQ(c.records.front(), "SYMM     3/4 + Z, 3/4 - X, 1/4 + Y");
  EXPECT_EQ(group_of_file(c), fd3m_origin_1());
}

TEST(WriteSymmRecords, LongOperatorTextsAreHeldWholeAndSplitAfterARow) {
  // 80 characters of text: split after row 2, the rest behind four blanks.
  const Converted split = convert("P 1", {"1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z"});
  EXPECT_EQ(split.records, (std::vector<std::string>{
                               "SYMM     1/12 + 2.5X - 1.5Y +  .5Z, 1/12 + 2.5X - 1.5Y +  .5Z, =",
                               "     1/12 + 2.5X - 1.5Y +  .5Z",
                           }));

  // Exactly 80 columns stay on one line.
  const Converted full = convert("P 1", {"1/12+2.5x-1.5y+.5z,1/12+2.5x-1.5y+.5z,1/2+2.5x-1.5y"});
  ASSERT_EQ(full.records.size(), 1u);
  EXPECT_EQ(full.records[0].size(), 80u);

  // Rows 1 and 2 together do not fit within 78 columns: split after row 1.
  const Converted wide = convert("P 1", {"1/12+12345.5x-12345.5y+12345.5z,1/12+12345.5x-12345.5y+12345.5z,z"});
  EXPECT_EQ(wide.records, (std::vector<std::string>{
                              "SYMM     1/12 + 12345.5X - 12345.5Y + 12345.5Z, =",
                              "     1/12 + 12345.5X - 12345.5Y + 12345.5Z, + Z",
                          }));
}

}  // namespace

}  // namespace symmetry
