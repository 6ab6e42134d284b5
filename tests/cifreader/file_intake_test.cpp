// Loading a file into the line store: lookup by name, absent and empty files, long lines.
#include <gtest/gtest.h>

#include <string>

#include "cifreader/reader_fixture.h"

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

}  // namespace
