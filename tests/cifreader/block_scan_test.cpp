// The block scan: finding blocks, the grammar test, the item and loop tables, the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace {

constexpr int width = reader_limits::record_width;

/// The item table as "name kind line column loop extent" rows.
std::vector<std::string> items_of(const reader_state& s) {
  std::vector<std::string> rows;
  for (int k = 0; k < s.name_count; ++k) {
    const item_entry& item = s.items[static_cast<std::size_t>(k)];
    rows.push_back(std::string(item.item_name.trimmed()) + " " + std::string(item.item_kind.view()) + " " +
                   std::to_string(item.item_line) + " " + std::to_string(item.item_column) + " " +
                   std::to_string(item.item_loop) + " " + std::to_string(item.item_extent));
  }
  return rows;
}

struct ScanCase {
  const char* what;
  const char* file;
  std::vector<std::string> items;
  std::vector<std::pair<int, int>> loops;  // names per packet, packets
};

TEST(BlockScan, ItemAndLoopTables) {
  const std::vector<ScanCase> cases = {
      {"loop names share the line and column of the loop's first value",
       "data_a\nloop_ _a _B\n  1 'two'\n3 4\n_c 'x y'\n_D 5.4(2)\n",
       {"_a numb 3 2 1 1", "_b char 3 2 1 2", "_c char 5 4 0 3", "_d numb 6 3 0 6"},
       {{2, 2}}},
      {"a word in column 1 has column 0; the kind of a loop name is its first packet's",
       "data_a\nloop_\n_x\n?\n1\n2\n",
       {"_x char 4 0 1 1"},
       {{1, 3}}},
      {"a text field value: kind text, column 0, extent the record width, the line of its opening ;",
       "data_a\n_t\n;first\nsecond\n;\n_u 1\n",
       {"_t text 3 0 0 2048", "_u numb 6 3 0 1"},
       {}},
      {"a token after the closing ; is scanned",
       "data_a\n_t\n;\nbody\n; _u 5\n",
       {"_t text 3 0 0 2048", "_u numb 5 5 0 1"},
       {}},
      {"values that follow no name are ignored", "data_a 1 2 loop_ 3 4\n_x 3\nloop_ 9\n", {"_x numb 2 3 0 1"}, {}},
      {"two loops and a text field inside a loop",
       "data_a\nloop_ _p 1 2\nloop_ _q _r\n;\nt1\n;\n;\nt2\n;\n x y\n",
       {"_p numb 2 9 1 1", "_q text 4 0 2 1", "_r text 4 0 2 2"},
       {{1, 2}, {2, 2}}},
  };
  for (const ScanCase& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    EXPECT_TRUE(f.reader->block_(" ")) << c.what;
    const reader_state& s = f.reader->state();
    EXPECT_EQ(items_of(s), c.items) << c.what;
    std::vector<std::pair<int, int>> loops;
    for (std::size_t l = 0; l < c.loops.size(); ++l) loops.emplace_back(s.loops[l].loop_items, s.loops[l].loop_packets);
    EXPECT_EQ(loops, c.loops) << c.what;
    EXPECT_EQ(s.loop_count, 0) << c.what;
    EXPECT_FALSE(s.loop_more) << c.what;
    EXPECT_FALSE(s.text_more) << c.what;
  }
}

TEST(BlockScan, BlocksInTurnThenFalse) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("# header\n_z 0\ndata_First\n_x 1\n\ndata_second\n_y 2\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.reader->block_name(), "First                           ");
  EXPECT_EQ(f.state().block_end_line, 5);
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "second");
  EXPECT_EQ(items_of(f.state()), std::vector<std::string>{"_y numb 7 3 0 1"});
  EXPECT_EQ(f.state().block_end_line, 7);
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(f.state().block_end_line, 7);
  EXPECT_EQ(f.block(), "second");  // unchanged when no block is found
  EXPECT_EQ(f.state().name_count, 0);
  // A block asked for by name is searched from the first line, case-sensitively.
  ASSERT_TRUE(f.reader->block_("First"));
  EXPECT_EQ(items_of(f.state()), std::vector<std::string>{"_x numb 4 3 0 1"});
  EXPECT_FALSE(f.reader->block_("first"));
}

TEST(BlockScan, EachBlockOnceWhenTheNextDataWordIsNotFirstOnItsLine) {
  struct Case {
    const char* what;
    const char* file;
  };
  const std::vector<Case> cases = {
      {"two data_ words on one line", "data_a _x 1 data_b _y 2\ndata_c _z 3\n"},
      {"the closing line of a text field", "data_a\n_x\n;\ntext\n; data_b _y 2\n'data_c' _z 3"},
      {"a text field before the first block", ";\n data_no\n;\ndata_a _x 1 data_b\n_y 2 data_c _z 3\n"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    std::vector<std::string> names;
    for (int guard = 0; guard < 5 && f.reader->block_(" "); ++guard) names.push_back(f.block());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"})) << c.what;
  }
}

TEST(BlockScan, NamesAreFoldedAndCutBlockNamesKeepCase) {
  ReaderFixture f;
  const std::string long_name = "_Atom_Site_A_Very_Long_Name_Beyond_32_Characters";
  ASSERT_TRUE(f.open("data_MixedCase_" + std::string(40, 'B') + "\n" + long_name + " 1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.reader->block_name(), "MixedCase_" + std::string(22, 'B'));
  EXPECT_EQ(f.state().items[0].item_name.view(), "_atom_site_a_very_long_name_beyo");
}

/// prefix, the number, suffix (appended piecewise: GCC 12 warns wrongly on chained + here).
std::string numbered(std::string_view prefix, int i, std::string_view suffix) {
  std::string text(prefix);
  text.append(std::to_string(i)).append(suffix);
  return text;
}

struct FatalCase {
  const char* what;
  std::string file;
  const char* transcript;
};

TEST(BlockScan, SyntaxFaultsAreFatal) {
  std::string many_loops = "data_l\n";
  for (int i = 1; i <= 51; ++i) many_loops += numbered("loop_ _l", i, " 1\n");
  std::string many_names = "data_n\n";
  for (int i = 1; i <= 501; ++i) many_names += numbered("_n", i, " 1\n");
  std::string wide_loop = "data_w\nloop_\n";
  for (int i = 1; i <= 21; ++i) wide_loop += numbered("_w", i, "\n");
  const std::vector<FatalCase> cases = {
      {"data_ alone", "# x\ndata_ \n", "PELMAR error in  test.cif  data_    line    2\nError in data_ statement\n"},
      {"two values outside a loop", "data_a\n_a 1 2\n",
       "PELMAR error in  test.cif  data_a    line    2\n Illegal tag/value construction\n"},
      {"a name without value", "data_a\n_a\n_b 1\n",
       "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n"},
      {"a name at the end of the file", "data_a\n_a 1\n_b\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"a loop keyword in a loop header", "data_a\nloop_ _a loop_ _b 1\n",
       "PELMAR error in  test.cif  data_a    line    2\n Illegal tag/value construction\n"},
      {"a miscount when the loop is closed by a name", "data_a\nloop_ _a _b\n1 2 3\n_c 4\n",
       "PELMAR error in  test.cif  data_a    line    4\n Item miscount in loop\n"},
      {"a miscount at the end of the file", "data_a\nloop_ _a _b\n1 2 3\n",
       "PELMAR error in  test.cif  data_a    line    4\n Item miscount in loop\n"},
      {"51 loops", many_loops, "PELMAR error in  test.cif  data_l    line   52\n Number of loop_s > 50\n"},
      {"501 names", many_names, "PELMAR error in  test.cif  data_n    line  502\n Number of data names > 500\n"},
      {"21 names in a loop packet", wide_loop,
       "PELMAR error in  test.cif  data_w    line   23\n Items per loop packet > 20\n"},
      {"a text field not closed in a block", "data_t\n_t\n;\nline\n",
       "PELMAR error in  test.cif  data_t    line    5\n Unexpected end of data\n"},
      {"a text field not closed before the first block", "_t\n;\nline\n",
       "PELMAR error in  test.cif  data_    line    4\n Unexpected end of data\n"},
      {"an unclosed quote", "data_q\n_q 'it's\n",
       "PELMAR error in  test.cif  data_q    line    2\nQuoted string not closed\n"},
  };
  for (const FatalCase& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    EXPECT_EQ(f.fatal([&] { f.reader->block_(" "); }), c.transcript) << c.what;
  }
}

TEST(BlockScan, LimitsThemselvesAreAccepted) {
  std::string file = "data_max\nloop_";
  for (int i = 1; i <= 20; ++i) file += numbered(" _w", i, "");
  file += "\n";
  for (int i = 1; i <= 20; ++i) file += numbered(" ", i, "");
  file += "\n";
  for (int i = 2; i <= 50; ++i) file += numbered("loop_ _l", i, " 1\n");
  for (int i = 70; i <= 500; ++i) file += numbered("_n", i, " 1\n");
  ReaderFixture f;
  ASSERT_TRUE(f.open(file));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.state().name_count, 500);
  EXPECT_EQ(f.state().loops[49].loop_items, 1);
  EXPECT_EQ(f.state().loops[0].loop_items, 20);
}

TEST(BlockScan, NoDataWordMeansNoBlock) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("_a 1\n# data_x in a comment\nDATA_x 'y'\n"));
  f.state().block_name.assign("before");
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "before");
  EXPECT_EQ(f.state().block_end_line, 3);
}

TEST(BlockScan, ClosingLineBeforeAnyBlockIsPassedOverAlsoAtTheEndOfTheFile) {
  // The rest of a closing ";" line is not searched for data_; on the file's last line it used to be
  // scanned from a stale buffer, recording a value on a line the file does not have.
  for (const char* file : {";\nt\n; data_x _y 1", ";\nt\n; data_x _y 1\n"}) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(file));
    EXPECT_FALSE(f.reader->block_(" ")) << file;
    EXPECT_EQ(f.state().name_count, 0) << file;
  }
}

}  // namespace
