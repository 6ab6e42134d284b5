// Loading a file into the line store, fetching lines, and the fatal error's two records.
#include <gtest/gtest.h>

#include <string>

#include "cifreader/reader_fixture.h"

namespace {

// Checks how the reader stores a file's lines, hands them out one at a time and reports a fatal
// error. Each test builds its own ReaderFixture over text held in memory, and some then set fields
// of state() by hand to place the reader at a chosen line. fetch_line moves current_line forward
// before it reads, so a test that wants line n sets n - 1 first.
constexpr int width = reader_limits::record_width;

TEST(OpenFile, FindsTheFileByTheNameUpToItsFirstBlank) {
  ReaderFixture f;
  f.files.add_file("dic.c91", "x\n");
  EXPECT_TRUE(f.reader->open_("dic.c91   trailing words"));
  EXPECT_EQ(f.state().cif_file_name_length, 7);
  EXPECT_EQ(f.state().line_count, 1);
  EXPECT_EQ(f.state().column, width);
  EXPECT_EQ(f.state().block_end_line, 0);
  // A name differing only in case is found too.
  f.files.add_file("UPPER.CIF", "a\nb\n");
  EXPECT_TRUE(f.reader->open_("upper.cif"));
  EXPECT_EQ(f.state().line_count, 2);
  EXPECT_EQ(f.console.transcript(), "");
}

// A file is opened first so that the failing open has stored lines to drop; the zero counts would
// otherwise say nothing about an earlier file.
TEST(OpenFile, AbsentFileLeavesNothingReadable) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_a\n_x 1\n"));
  EXPECT_FALSE(f.reader->open_("absent.cif"));
  EXPECT_EQ(f.state().line_count, 0);
  EXPECT_EQ(f.state().block_end_line, 0);
  EXPECT_FALSE(f.reader->block_(" "));
}

TEST(OpenFile, EmptyFileHasNoLinesAndNoBlock) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(""));
  EXPECT_EQ(f.state().line_count, 0);
  EXPECT_FALSE(f.reader->block_(" "));
}

TEST(OpenFile, LinesLongerThanTheRecordAreCutWithOneWarningEach) {
  ReaderFixture f;
  const std::string file = "data_a\n" + std::string(width + 1, 'x') + "\n_b " + std::string(width, 'y') + "\n" +
                           std::string(width, 'z') + "\n" + std::string(5000, 'q') + "\r\n";
  ASSERT_TRUE(f.open(file));
  EXPECT_EQ(f.console.transcript(),
            "Warning: line 2 cut to 2048 characters\n"
            "Warning: line 3 cut to 2048 characters\n"
            "Warning: line 5 cut to 2048 characters\n");
  f.state().current_line = 1;
  f.state().value_end_line = 5;
  ASSERT_TRUE(CifReaderTestAccess::fetch_line(*f.reader));
  EXPECT_EQ(f.state().line_buffer, std::string(width, 'x'));
}

TEST(FetchLine, BufferedLineKeepsTheColumnAndTheFenceReportsFini) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("one\ntwo\nthree\n"));
  reader_state& s = f.state();
  // Three lines are stored but the fence stands at 2, so the refusals below come from the fence
  // and not from the end of the file.
  s.value_end_line = 2;
  s.current_line = 1;
  ASSERT_TRUE(CifReaderTestAccess::fetch_line(*f.reader));
  EXPECT_EQ(s.line_buffer, "two");
  EXPECT_EQ(s.column, 1);
  s.column = 3;
  s.current_line = 1;
  ASSERT_TRUE(CifReaderTestAccess::fetch_line(*f.reader));  // already buffered
  EXPECT_EQ(s.column, 3);
  // Beyond the fence: "fini", the previous line stays; each request advances current_line again.
  EXPECT_FALSE(CifReaderTestAccess::fetch_line(*f.reader));
  EXPECT_FALSE(CifReaderTestAccess::fetch_line(*f.reader));
  EXPECT_EQ(s.current_line, 4);
  EXPECT_EQ(s.line_buffer, "two");
  EXPECT_EQ(s.buffered_line, 2);
  EXPECT_EQ(s.column, 3);
  // Positions beyond the stored line read as blanks.
  EXPECT_EQ(s.line_char(3), 'o');
  EXPECT_EQ(s.line_char(4), ' ');
  EXPECT_EQ(s.line_char(width), ' ');
}

TEST(ReaderError, LocationRecordThenMessageRecord) {
  struct Case {
    const char* name;
    std::string block;
    int line;
    const char* message;
    const char* transcript;
  };
  // The line number is right-justified in five places: 0 gives four blanks and a digit, 12345
  // fills the field. The message goes out unchanged, with its leading blank where it has one.
  const std::vector<Case> cases = {
      // Before any block the block name is empty.
      {"first.cif", "", 0, " Item miscount in loop",
       "PELMAR error in  first.cif  data_    line    0\n Item miscount in loop\n"},
      {"a.cif", "Blk_1", 12345, "Quoted string not closed",
       "PELMAR error in  a.cif  data_Blk_1    line12345\nQuoted string not closed\n"},
      // Files of 100,000 lines and more widen the line field instead of losing digits.
      {"big.cif", "x", 1234567, " Unexpected end of data",
       "PELMAR error in  big.cif  data_x    line1234567\n Unexpected end of data\n"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    f.open("", c.name);
    f.state().block_name.assign(c.block);
    f.state().current_line = c.line;
    // fatal clears the console before the call, so the transcript holds just these two records; if
    // reader_error returned, the "no fatal stop" text would fail the comparison.
    EXPECT_EQ(f.fatal([&] { CifReaderTestAccess::reader_error(*f.reader, c.message); }), c.transcript);
  }
}

}  // namespace
