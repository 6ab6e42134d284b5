// Loading the dictionary with its option words, and the warnings at the end of each CIF block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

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

struct DictionaryCase {
  const char* options;
  bool loaded;
  const char* names;
  const char* types;
};

TEST(Dictionary, OptionWords) {
  const std::vector<DictionaryCase> cases = {
      {"valid", true, "yes", "no "},
      {"dtype", true, "yes", "yes"},
      {"validdtype", true, "yes", "yes"},
      {"  dtype  valid", true, "yes", "yes"},
      {"check", false, "no ", "no "},
      {"validx", false, "yes", "no "},                     // the switch is set, but the dictionary is never loaded
      {"                   valid", true, "yes", "no "},    // a word ending at character 24 fits
      {"                    valid", false, "no ", "no "},  // one starting at 21 does not
      {"                       x", true, "no ", "no "},    // character 24 is never examined
      {"", true, "no ", "no "},
  };
  for (const DictionaryCase& c : cases) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", dictionary);
    EXPECT_EQ(f.reader->dict_("cifdic.c91", c.options), c.loaded) << c.options;
    EXPECT_EQ(f.state().check_names.view(), c.names) << c.options;
    EXPECT_EQ(f.state().check_types.view(), c.types) << c.options;
    EXPECT_EQ(f.state().loading_dictionary.view(), c.loaded ? "no " : "yes") << c.options;
    EXPECT_EQ(f.console.transcript(), "") << c.options;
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

TEST(Dictionary, TableHoldsFoldedNamesAndTypes) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", dictionary);
  ASSERT_TRUE(f.reader->dict_("cifdic.c91", "dtype"));
  const reader_state& s = f.reader->state();
  std::vector<std::string> entries;
  for (int j = 0; j < s.dictionary_count; ++j) {
    const dictionary_entry& entry = s.dictionary[static_cast<std::size_t>(j)];
    entries.push_back(std::string(entry.dictionary_name.trimmed()) + " " + std::string(entry.dictionary_type.view()));
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"_cell_length_a numb", "_cell_length_b numb", "_atom_site_label char",
                                               "_cell_length_a char"}));
  // The dictionary's line store is closed: nothing is left to read.
  EXPECT_EQ(s.line_count, 0);
  EXPECT_EQ(s.name_count, 0);  // the last dictionary call of block_ found no block
}

TEST(Dictionary, AbsentFileMeansNoChecks) {
  ReaderFixture f;
  EXPECT_FALSE(f.reader->dict_("cifdic.c91", "valid"));
  EXPECT_EQ(f.state().check_names.view(), "no ");
  ASSERT_TRUE(f.open(cif));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "");
}

TEST(Dictionary, FatalErrors) {
  std::string too_many = "data_many\nloop_ _name\n";
  for (int i = 0; i < 1001; ++i) too_many.append("'_n").append(std::to_string(i)).append("'\n");
  struct Case {
    const char* what;
    std::string dictionary;
    const char* options;
    const char* transcript;
  };
  const std::vector<Case> cases = {
      {"a block with names but no type", "data_a\n_name '_a'\n_type numb\ndata_b\n_name '_b'\n", "dtype",
       "PELMAR error in  cifdic.c91  data_b    line    5\n _type line missing\n"},
      {"more than 1000 names", too_many, "valid",
       "PELMAR error in  cifdic.c91  data_many    line 1003\n cifdic names > 1000\n"},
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
