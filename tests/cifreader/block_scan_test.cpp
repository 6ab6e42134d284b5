// The block scan: finding blocks, the grammar test, the item and loop tables, the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace cifreader {

namespace {

// One row of the scan table. The order of the requests is part of the case, because a read inside
// a loop or a text field moves the reader on: the same request may be listed twice with different
// answers.
struct ScanCase {
  const char* what;
  const char* file;
  /// Requests in turn, "#name" for numval_ and "$name" for textval_, and what each delivers:
  /// a number as numval_ shows it, a text as "text" or "!text" when textval_ gives false.
  std::vector<std::pair<std::string, std::string>> reads;
};

// The first character picks the call and the rest is the data name. The "!" in front of a refused
// text keeps it apart from an accepted one, so "!1" means that the text 1 came back while found
// was false. A request needs at least its prefix, since substr(1) throws on an empty string.
std::string delivered(ReaderFixture& f, const std::string& request) {
  const std::string name = request.substr(1);
  if (request[0] == '#') return f.number(name);
  bool found = false;
  const std::string text = f.text(name, found, 40);
  return found ? text : "!" + text;
}

// Each row scans one block and then replays its reads against the tables that the scan left
// behind, so a wrong line, kind or loop position shows up as a wrong value at a particular
// request.
TEST(BlockScan, ValuesAreFoundAgainWhereTheScanRecordedThem) {
  const std::vector<ScanCase> cases = {
      {"loop names walk their packets together; a later packet's kind follows the first",
       "data_a\nloop_ _a _B\n  1 'two'\n3 4\n_c 'x y'\n_D 5.4(2)\n",
       {{"#_a", "1.000000"},
        {"$_b", "two"},
        {"#_a", "3.000000"},
        {"#_b", "none"},  // 4, but of the first packet's kind
        {"$_b", "two"},   // asked again: the loop is done and starts again
        {"$_c", "x y"},
        {"#_d", "5.400000(0.200000)"}}},
      {"a loop whose first value is ? has the kind of its first value that is one",
       "data_a\nloop_\n_x\n?\n1\n2\n",
       {{"#_x", "none"}, {"$_x", "!1"}, {"#_x", "2.000000"}, {"$_x", "!?"}}},
      {"a text field value: its opening line, the ; blanked, then its lines",
       "data_a\n_t\n;first\nsecond\n;\n_u 1\n",
       {{"$_t", " first"}, {"$_t", "second"}, {"#_t", "none"}, {"#_u", "1.000000"}}},
      {"a token after the closing ; is scanned", "data_a\n_t\n;\nbody\n; _u 5\n", {{"#_u", "5.000000"}}},
      {"values that follow no name are ignored", "data_a 1 2 loop_ 3 4\n_x 3\nloop_ 9\n", {{"#_x", "3.000000"}}},
      {"two loops and text fields inside a loop",
       "data_a\nloop_ _p 1 2\nloop_ _q _r\n;\nt1\n;\n;\nt2\n;\n x y\n",
       {{"#_p", "1.000000"},
        {"#_p", "2.000000"},
        {"$_q", ""},
        {"$_q", "t1"},
        {"$_r", ""},
        {"$_r", "t2"},
        {"$_q", ""},
        {"$_r", ""}}},
      {"a name given twice in one block: its first entry counts, single or looped",
       "data_a\n_x 1\n_X 2\nloop_ _y _z _y\n3 4 5\n6 7 8\n_w 9\nloop_ _w 10 11\n",
       {{"#_x", "1.000000"},
        {"#_y", "3.000000"},
        {"#_z", "4.000000"},
        {"#_y", "6.000000"},
        {"#_w", "9.000000"},
        {"#_w", "9.000000"}}},
      {"names are compared in lower case, on 32 characters; a longer name asked for only in full",
       "data_a\n_Atom_Site_A_Very_Long_Name_Beyond_32_Characters 7\n",
       {{"#_ATOM_SITE_A_VERY_LONG_NAME_BEYOND", "none"},
        {"#_ATOM_SITE_A_VERY_LONG_NAME_BEYOND_32_CHARACTERS", "7.000000"},
        {"#_atom_site_a_very_long_name_beyo", "7.000000"}}},
      {"a long name finds its own item after another that begins alike, in either spelling",
       "data_a\n_diffrn_radiation_wavelength.value_su 0.00002\n_diffrn_radiation_wavelength.value 1.54178\n"
       "_x_of_a_name_that_is_longer_than_32_a 1\n_x_of_a_name_that_is_longer_than_32_b 2\n",
       {{"#_diffrn_radiation_wavelength_value", "1.541780"},
        {"#_diffrn_radiation_wavelength.value_su", "0.000020"},
        {"#_diffrn_radiation_wavelength.value_s", "none"},
        {"#_x_of_a_name_that_is_longer_than_32_b", "2.000000"},
        {"#_x_of_a_name_that_is_longer_than_32_a", "1.000000"},
        {"#_x_of_a_name_that_is_longer_than_32_c", "none"}}},
  };
  // A fresh fixture for each row keeps loop positions and open text fields from carrying over to
  // the next.
  for (const ScanCase& c : cases) {
    ReaderFixture f;
    // A failed ASSERT leaves the whole test, so the remaining rows do not run, while a failed
    // EXPECT further down lets them go on.
    ASSERT_TRUE(f.open(c.file));
    EXPECT_TRUE(f.reader->block_(" ")) << c.what;
    // Both flags must be down straight after the scan: they concern reads, and none has been made
    // yet.
    EXPECT_FALSE(f.reader->loop_more()) << c.what;
    EXPECT_FALSE(f.reader->text_more()) << c.what;
    // The reads run strictly in turn. In the first row "#_a" gives 1, "$_b" stays in that packet,
    // and the second "#_a" moves to the next packet and gives 3.
    for (const auto& [request, expected] : c.reads)
      EXPECT_EQ(delivered(f, request), expected) << c.what << " " << request;
  }
}

TEST(BlockScan, BlocksInTurnThenFalse) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("# header\n_z 0\ndata_First\n_x 1\n\ndata_second\n_y 2\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // The name comes back padded with blanks to its full length, while block() of the fixture, used
  // below, gives it without them.
  EXPECT_EQ(f.reader->block_name(), "First                           ");
  EXPECT_EQ(f.number("_x"), "1.000000");
  EXPECT_EQ(f.number("_z"), "none");  // before the first block
  EXPECT_EQ(f.number("_y"), "none");  // the next block's
  // A blank name asks for the next block, counted from where the previous one was found.
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "second");
  EXPECT_EQ(f.number("_y"), "2.000000");
  EXPECT_EQ(f.number("_x"), "none");
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "second");  // unchanged when no block is found
  // A failed search keeps the block's name but drops its items, so _y, readable a moment ago, is
  // gone.
  EXPECT_EQ(f.number("_y"), "none");
  // Asking again at the end must not wrap around to the first block; only a search by name goes
  // back to the top.
  EXPECT_FALSE(f.reader->block_(" "));
  // A block asked for by name is searched from the first line, case-sensitively.
  ASSERT_TRUE(f.reader->block_("First"));
  EXPECT_EQ(f.number("_x"), "1.000000");
  EXPECT_FALSE(f.reader->block_("first"));
}

TEST(BlockScan, EachBlockOnceWhenTheNextDataWordIsNotFirstOnItsLine) {
  struct Case {
    const char* what;
    const char* file;
  };
  // In the last row data_no stands inside a text field, so it must not appear among the names.
  const std::vector<Case> cases = {
      {"two data_ words on one line", "data_a _x 1 data_b _y 2\ndata_c _z 3\n"},
      {"the closing line of a text field", "data_a\n_x\n;\ntext\n; data_b _y 2\ndata_c _z 3"},
      {"a text field before the first block", ";\n data_no\n;\ndata_a _x 1 data_b\n_y 2 data_c _z 3\n"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    std::vector<std::string> names;
    // A correct reader needs four calls, three blocks and one false. The guard stops at five, so a
    // reader that kept finding the same block would fail the comparison instead of looping
    // forever.
    for (int guard = 0; guard < 5 && f.reader->block_(" "); ++guard) names.push_back(f.block());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"})) << c.what;
  }
}

TEST(BlockScan, BlockNamesKeepTheirCaseAndThirtyTwoCharacters) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_MixedCase_" + std::string(40, 'B') + "\n_x 1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // The name after data_ has 10 + 40 = 50 characters; the first 32 are kept, which leaves 22 of
  // the B's.
  EXPECT_EQ(f.reader->block_name(), "MixedCase_" + std::string(22, 'B'));
}

/// prefix, the number, suffix (appended piecewise: GCC 12 warns wrongly on chained + here).
std::string numbered(std::string_view prefix, int i, std::string_view suffix) {
  std::string text(prefix);
  text.append(std::to_string(i)).append(suffix);
  return text;
}

// The file is a std::string because some rows are built in loops. The transcript is compared
// whole, so blanks and line ends count.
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
  std::string far_down = "data_far\n";
  for (int i = 0; i < 123456; ++i) far_down += "#\n";
  far_down += "_q 'open\n";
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
      // Files of 100,000 lines and more widen the line field instead of losing digits.
      {"a fault past line 99999", far_down,
       "PELMAR error in  test.cif  data_far    line123458\nQuoted string not closed\n"},
  };
  for (const FatalCase& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    // Nothing is read after block_, so each fault has to come out of the scan itself.
    EXPECT_EQ(f.fatal([&] { f.reader->block_(" "); }), c.transcript) << c.what;
  }
}

// The counterpart of the fatal cases: one block that reaches all three limits at once, 20 names in
// a packet, 50 loops and 500 names.
TEST(BlockScan, LimitsThemselvesAreAccepted) {
  std::string file = "data_max\nloop_";
  for (int i = 1; i <= 20; ++i) file += numbered(" _w", i, "");
  file += "\n";
  for (int i = 1; i <= 20; ++i) file += numbered(" ", i, "");
  file += "\n";
  // Starting at 2 counts the wide loop above as the first, so _l50 belongs to the 50th loop.
  for (int i = 2; i <= 50; ++i) file += numbered("loop_ _l", i, " 1\n");
  // The loops have used 20 + 49 = 69 names; 70 to 500 adds 431 and makes exactly 500.
  for (int i = 70; i <= 500; ++i) file += numbered("_n", i, " 1\n");
  ReaderFixture f;
  ASSERT_TRUE(f.open(file));
  ASSERT_TRUE(f.reader->block_(" "));
  // The last entry of each table is read back, which shows that it was stored and not merely
  // tolerated.
  EXPECT_EQ(f.number("_w20"), "20.000000");
  EXPECT_EQ(f.number("_l50"), "1.000000");
  EXPECT_EQ(f.number("_n500"), "1.000000");
}

// Neither a data_ word in a comment nor one in capitals opens a block, and without a block the
// item _a cannot be read although the file has it.
TEST(BlockScan, NoDataWordMeansNoBlock) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("_a 1\n# data_x in a comment\nDATA_x 'y'\n"));
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "");
  EXPECT_EQ(f.number("_a"), "none");
}

// Inside a block the rest of such a closing line is scanned, as data_b above shows; before the
// first block it is skipped. The two files differ only in the final line end.
TEST(BlockScan, ClosingLineBeforeAnyBlockIsPassedOverAlsoAtTheEndOfTheFile) {
  // The rest of a closing ";" line is not searched for data_; on the file's last line it used to be
  // scanned from a stale buffer, recording a value on a line the file does not have.
  for (const char* file : {";\nt\n; data_x _y 1", ";\nt\n; data_x _y 1\n"}) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(file));
    EXPECT_FALSE(f.reader->block_(" ")) << file;
    EXPECT_EQ(f.number("_y"), "none") << file;
  }
}

}  // namespace

}  // namespace cifreader
