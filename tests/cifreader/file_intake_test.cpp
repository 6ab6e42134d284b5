// Loading a file: lookup by name, absent and empty files, nothing left of an earlier file, long lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace cifreader {

namespace {

constexpr int width = record_width;

TEST(OpenFile, FindsTheFileByItsWholeName) {
  ReaderFixture f;
  // Blanks inside the name are part of it; trailing ones are not.
  f.files.add_file("my dic.c91", "data_d\n_x 1\n");
  EXPECT_FALSE(f.reader->open_("my"));
  EXPECT_TRUE(f.reader->open_("my dic.c91   "));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.number("_x"), "1.000000");
  // A name differing only in case is found too.
  f.files.add_file("UPPER.CIF", "data_u\n_y 2\n");
  EXPECT_TRUE(f.reader->open_("upper.cif"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "u");
  EXPECT_EQ(f.console.transcript(), "");
  // A fatal error names the file by its whole name, however long.
  const std::string long_name = "structure of the compound " + std::string(200, 'x') + ".cif";
  f.files.add_file(long_name, "data_q\n_z 'open\n");
  EXPECT_TRUE(f.reader->open_(long_name));
  EXPECT_EQ(f.fatal([&] { f.reader->block_(" "); }),
            "PELMAR error in  " + long_name + "  data_q    line    2\nQuoted string not closed\n");
}

TEST(OpenFile, AbsentFileLeavesNothingReadable) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_a\n_x 1\n"));
  EXPECT_FALSE(f.reader->open_("absent.cif"));
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_FALSE(f.reader->block_("a"));
}

TEST(OpenFile, AfterAFailedOpenNoValueOfTheEarlierFileIsRead) {
  // Every kind of value the earlier block held: one character, a number, a text field, a loop.
  const std::string earlier = "data_a\n_c x\n_n 5(1)\n_t\n;first line\nsecond\n;\nloop_ _l _m 1 2 3 4\n";
  for (const char* name : {"_c", "_n", "_t", "_l", "_m", "_absent"}) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(earlier));
    ASSERT_TRUE(f.reader->block_(" "));
    bool found = false;
    f.text(name, found);  // the earlier block is being read when the next file is asked for
    EXPECT_FALSE(f.reader->open_("absent.cif"));
    float value = -7.0f;
    float su = -7.0f;
    EXPECT_FALSE(f.reader->numval_(name, value, su)) << name;
    EXPECT_EQ(value, -7.0f) << name;
    EXPECT_EQ(su, -7.0f) << name;
    EXPECT_EQ(f.text(name, found), "") << name;  // all blanks
    EXPECT_FALSE(found) << name;
    EXPECT_FALSE(f.reader->loop_more()) << name;
    EXPECT_FALSE(f.reader->text_more()) << name;
    EXPECT_EQ(f.reader->loop_of_(name), -1) << name;
    EXPECT_EQ(f.reader->value_line_(name), 0) << name;
    EXPECT_FALSE(f.reader->block_(" ")) << name;
    EXPECT_FALSE(f.reader->block_("a")) << name;
    EXPECT_EQ(f.console.transcript(), "") << name;
  }
}

TEST(OpenFile, TheDictionaryStillComesTooLateAfterAFailedOpen) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", "data_d\n_name '_x'\n");
  ASSERT_TRUE(f.open("data_a\n_x 1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_FALSE(f.reader->open_("absent.cif"));
  EXPECT_FALSE(f.reader->open_("absent too.cif"));
  EXPECT_EQ(f.fatal([&] { f.reader->dict_("cifdic.c91", "valid"); }),
            "PELMAR error in  absent too.cif  data_a    line    3\n dict_ must precede open_\n");
}

TEST(OpenFile, EmptyFileHasNoBlock) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(""));
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "");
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
  // A value on a cut line ends at the record's last column.
  ReaderFixture g;
  ASSERT_TRUE(g.open("data_a\n_b " + std::string(width, 'y') + "\n"));
  ASSERT_TRUE(g.reader->block_(" "));
  EXPECT_EQ(g.text("_b", 3000), std::string(width - 3, 'y'));
}

TEST(OpenFile, TenCutLinesAreReportedThenOneRecordForTheRest) {
  struct Case {
    int long_lines;
    int warnings;
    bool further;
  };
  for (const Case c : {Case{10, 10, false}, Case{11, 10, true}, Case{25, 10, true}}) {
    std::string file = "data_a\n";
    std::string expected;
    for (int i = 1; i <= c.long_lines; ++i) {
      file += std::string(width + i, 'x') + "\nshort\n";
      if (i <= c.warnings) expected += "Warning: line " + std::to_string(2 * i) + " cut to 2048 characters\n";
    }
    if (c.further) expected += "Further lines longer than 2048 characters are not reported\n";
    ReaderFixture f;
    ASSERT_TRUE(f.open(file));
    EXPECT_EQ(f.console.transcript(), expected) << c.long_lines;
    // Each file is counted afresh.
    f.console.clear();
    ASSERT_TRUE(f.open(std::string(width + 1, 'y'), "second.cif"));
    EXPECT_EQ(f.console.transcript(), "Warning: line 1 cut to 2048 characters\n") << c.long_lines;
  }
}

TEST(OpenFile, LongLinesAreCutWhereverTheyStandInTheSixteenByteStride) {
  // Each line length around the record width, starting at each offset of the sixteen bytes the
  // line-length pass takes at once, with either line end; the cut is that of a line-by-line pass.
  for (int offset = 0; offset < 16; ++offset) {
    for (const int length : {width - 17, width - 1, width, width + 1, width + 15, width + 16, 2 * width + 5}) {
      for (const std::string line_end : {"\n", "\r\n"}) {
        const std::string head = offset == 0 ? "" : std::string(static_cast<std::size_t>(offset - 1), 'h') + "\n";
        const int line = offset == 0 ? 1 : 2;
        std::string body;
        for (int i = 0; i < length; ++i) body += static_cast<char>('a' + i % 26);
        const std::string file = head + body + line_end + "data_z\n";
        const std::string kept = head + body.substr(0, std::min<std::size_t>(body.size(), width)) +
                                 (length > width ? "\n" : line_end) + "data_z\n";
        SourceText source;
        source.load(platform::FileBytes(std::string(file)));
        const std::string where =
            std::to_string(offset) + " " + std::to_string(length) + " " + std::to_string(line_end.size());
        EXPECT_EQ(std::string(source.text()), kept) << where;
        EXPECT_EQ(source.cut_lines(), length > width ? std::vector<int>{line} : std::vector<int>{}) << where;
      }
    }
  }
}

}  // namespace

}  // namespace cifreader
