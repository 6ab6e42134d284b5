// Loading the dictionary with its option words, and the warnings at the end of each CIF block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace cifreader {

namespace {

constexpr const char* dictionary =
    "data_cell_length\n"
    "loop_ _name '_cell_length_a' '_Cell_Length_B'\n"
    "_type numb\n"
    "data_no_name_here\n"
    "_type char\n"
    "data_label\n"
    "_name '_atom_site_label'\n"
    "_type char\n"
    "data_repeated\n"
    "_name '_cell_length_a'\n"
    "_type char\n";

constexpr const char* cif =
    "data_x\n"
    "_extra_name 1\n"
    "_cell_length_a '5.4'\n"
    "_cell_length_b 6\n"
    "_atom_site_label C1\n"
    "_another_unknown_name_longer_than_32 x\n"
    "data_y\n"
    "_cell_length_b 'seven'\n";

/// What the checks at the end of block x of `cif` write.
std::string warnings_for_block_x(ReaderFixture& f) {
  f.console.clear();
  if (!f.open(cif) || !f.reader->block_(" ")) return "block x not read";
  return f.console.transcript();
}

const std::string names_checked =
    "Warning: data name _extra_name                      not in dictionary!\n"
    "Warning: data name _another_unknown_name_longer_tha not in dictionary!\n";
const std::string types_checked =
    "Warning: data name _extra_name                      not in dictionary!\n"
    "Warning: type char _cell_length_a                   different to dictionary!\n"
    "Warning: data name _another_unknown_name_longer_tha not in dictionary!\n";

TEST(Dictionary, OptionWords) {
  struct Case {
    const char* options;
    bool loaded;
    const std::string& warnings;
  };
  const std::string none;
  const std::vector<Case> cases = {
      {"valid", true, names_checked},
      {"dtype", true, types_checked},
      {"validdtype", true, types_checked},
      {"  dtype  valid", true, types_checked},
      {"check", false, none},
      {"validx", false, none},                            // the dictionary is never loaded: no checks
      {"                   valid", true, names_checked},  // a word ending at character 24 fits
      {"                    valid", false, none},         // one starting at 21 does not
      {"                       x", true, none},           // character 24 is never examined
      {"", true, none},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", dictionary);
    EXPECT_EQ(f.reader->dict_("cifdic.c91", c.options), c.loaded) << c.options;
    EXPECT_EQ(f.console.transcript(), "") << c.options;
    EXPECT_EQ(warnings_for_block_x(f), c.warnings) << c.options;
  }
}

TEST(Dictionary, WarningsAtTheEndOfEachBlock) {
  const std::string unknown_x =
      "Warning: data name _extra_name                      not in dictionary!\n"
      "Warning: data name _another_unknown_name_longer_tha not in dictionary!\n";
  struct Case {
    const char* options;
    std::string block_x;
    std::string block_y;
  };
  const std::vector<Case> cases = {
      // Names only: whatever the kinds, no type warnings.
      {"valid", unknown_x, ""},
      // With types: the first dictionary entry of a name decides (numb for _cell_length_a).
      {"dtype",
       "Warning: data name _extra_name                      not in dictionary!\n"
       "Warning: type char _cell_length_a                   different to dictionary!\n"
       "Warning: data name _another_unknown_name_longer_tha not in dictionary!\n",
       "Warning: type char _cell_length_b                   different to dictionary!\n"},
      // An unknown option word: no checks at all.
      {"valid check", "", ""},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", dictionary);
    f.reader->dict_("cifdic.c91", c.options);
    ASSERT_TRUE(f.open(cif));
    f.console.clear();
    ASSERT_TRUE(f.reader->block_(" "));
    EXPECT_EQ(f.console.transcript(), c.block_x) << c.options;
    EXPECT_EQ(f.block(), "x");
    f.console.clear();
    ASSERT_TRUE(f.reader->block_(" "));
    EXPECT_EQ(f.console.transcript(), c.block_y) << c.options;
    f.console.clear();
    EXPECT_FALSE(f.reader->block_(" "));
    EXPECT_EQ(f.console.transcript(), "") << c.options;
  }
}

TEST(Dictionary, NamesAreFoldedAndTheDictionaryTextDropped) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", dictionary);
  ASSERT_TRUE(f.reader->dict_("cifdic.c91", "dtype"));
  // The dictionary's own lines are gone: there is no block to read before a CIF is opened.
  EXPECT_FALSE(f.reader->block_(" "));
  // '_Cell_Length_B' is held folded, with its block's type: a text for it is of another kind.
  ASSERT_TRUE(f.open("data_z\n_CELL_LENGTH_B 'x'\n_atom_site_label C1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "Warning: type char _cell_length_b                   different to dictionary!\n");
}

TEST(Dictionary, ALoopColumnHasTheKindOfItsFirstValueThatIsOne) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", dictionary);
  ASSERT_TRUE(f.reader->dict_("cifdic.c91", "dtype"));
  // "_cell_length_a" starts with "?" and goes on with a number; "_atom_site_label" starts with "."
  // and goes on with a text; "_cell_length_b" has no value but "?" and keeps the kind of its first.
  ASSERT_TRUE(f.open("data_z\nloop_ _cell_length_a _atom_site_label _cell_length_b\n? . ?\n5.4 C1 ?\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "Warning: type char _cell_length_b                   different to dictionary!\n");
}

TEST(Dictionary, AbsentFileMeansNoChecks) {
  ReaderFixture f;
  EXPECT_FALSE(f.reader->dict_("cifdic.c91", "valid"));
  EXPECT_EQ(warnings_for_block_x(f), "");
}

// A dictionary that gives no name, of either form (here one whose frames name their items by
// _item.name), loads but checks nothing: it would only warn of every name.
TEST(Dictionary, NoNameGivenMeansNoChecks) {
  for (const char* text :
       {"data_a\n_type numb\n", "data_d\nsave__cell.length_a\n_item.name '_cell.length_a'\nsave_\n"}) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", text);
    EXPECT_TRUE(f.reader->dict_("cifdic.c91", "valid")) << text;
    EXPECT_EQ(f.reader->dictionary_count(), 0) << text;
    EXPECT_EQ(warnings_for_block_x(f), "") << text;
  }
}

TEST(Dictionary, AnyNumberOfNames) {
  // 1200 names, half in one loop and half one to a block.
  std::string many = "data_many\nloop_ _name\n";
  for (int i = 0; i < 600; ++i) many.append("'_n").append(std::to_string(i)).append("'\n");
  for (int i = 600; i < 1200; ++i)
    many.append("data_b").append(std::to_string(i)).append("\n_name '_n").append(std::to_string(i)).append("'\n");
  ReaderFixture f;
  f.files.add_file("cifdic.c91", many);
  ASSERT_TRUE(f.reader->dict_("cifdic.c91", "valid"));
  f.console.clear();
  ASSERT_TRUE(f.open("data_x\n_n0 1\n_n599 2\n_n600 3\n_n1199 4\n_n1200 5\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "Warning: data name _n1200" + std::string(26, ' ') + " not in dictionary!\n");
}

// A dictionary that stops the reader leaves it as no dictionary would: the CIF read afterwards
// is read whole and checked against nothing.
TEST(Dictionary, FatalErrorWhileLoadingLeavesNoChecks) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", "data_a\n_name '_cell_length_a'\ndata_b\n_name _b\n");
  EXPECT_EQ(f.fatal([&] { f.reader->dict_("cifdic.c91", "valid"); }),
            "PELMAR error in  cifdic.c91  data_b    line    4\n Illegal tag/value construction\n");
  EXPECT_EQ(f.block(), "");
  EXPECT_FALSE(f.reader->block_(" "));
  EXPECT_EQ(warnings_for_block_x(f), "");
  EXPECT_EQ(f.block(), "x");
  EXPECT_EQ(f.number("_cell_length_b"), "6.000000");
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "y");
  EXPECT_EQ(f.console.transcript(), "");
}

TEST(Dictionary, FatalErrors) {
  struct Case {
    const char* what;
    std::string dictionary;
    const char* options;
    const char* transcript;
  };
  const std::vector<Case> cases = {
      {"a block with names but no type", "data_a\n_name '_a'\n_type numb\ndata_b\n_name '_b'\n", "dtype",
       "PELMAR error in  cifdic.c91  data_b    line    5\n _type line missing\n"},
      {"an unquoted name value", "data_a\n_name _a\n", "valid",
       "PELMAR error in  cifdic.c91  data_a    line    2\n Illegal tag/value construction\n"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", c.dictionary);
    EXPECT_EQ(f.fatal([&] { f.reader->dict_("cifdic.c91", c.options); }), c.transcript) << c.what;
  }
}

TEST(Dictionary, MustPrecedeTheFirstBlock) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", dictionary);
  ASSERT_TRUE(f.open(cif));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.fatal([&] { f.reader->dict_("cifdic.c91", "valid"); }),
            "PELMAR error in  test.cif  data_x    line    7\n dict_ must precede open_\n");
}

}  // namespace

}  // namespace cifreader
