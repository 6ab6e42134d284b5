// The list reader: rows by the key, columns by every name they have, and which names stand beside the key.
#include "cifreader/list_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace cifreader {

namespace {

using Names = std::vector<DataName>;

/// The first block of `cif` read as a list: each row's key and columns (a column without a value
/// as "-"), rows separated by "|"; "no key" when the key gives no value.
std::string rows_of(ReaderFixture& f, const std::string& cif, const Names& key, const std::vector<Names>& columns) {
  EXPECT_TRUE(f.open(cif));
  EXPECT_TRUE(f.reader->block_(" "));
  std::vector<ItemNames> spans(columns.begin(), columns.end());
  ListReader list(*f.reader, f.console, key, spans);
  std::string rows;
  for (int row = 0; row < 20; ++row) {
    text::FixedText<16> value;
    if (!list.next_row(value)) return rows + "no key";
    rows.append(value.trimmed());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      rows.append(" ").append(list.text(c, value) ? std::string(value.trimmed()) : "-");
    }
    rows.append("|");
    if (!list.more()) break;
  }
  return rows;
}

struct ListCase {
  std::string what;
  std::string cif;
  Names key;
  std::vector<Names> columns;
  std::string rows;
  std::string transcript;
};

TEST(ListReader, RowsByTheKeyAndColumnsByTheirNames) {
  const std::string loop = "data_t\nloop_\n_k\n_a\n_b\nr1 a1 b1\nr2 a2 b2\n";
  const std::vector<ListCase> cases = {
      {"every column in the key's loop", loop, {"_k"}, {{"_a"}, {"_b"}}, "r1 a1 b1|r2 a2 b2|", ""},
      {"an optional column the block lacks", loop, {"_k"}, {{"_a"}, {"_c"}}, "r1 a1 -|r2 a2 -|", ""},
      {"? and . are no values",
       "data_t\nloop_\n_k\n_a\n_b\nr1 ? b1\nr2 a2 .\n",
       {"_k"},
       {{"_a"}, {"_b"}},
       "r1 - b1|r2 a2 -|",
       ""},
      // Reading _c would leave the key's loop and start its walk again at the first row.
      {"a column of another loop",
       loop + "loop_\n_c\n_d\nc1 d1\nc2 d2\n",
       {"_k"},
       {{"_a"}, {"_c"}},
       "r1 a1 -|r2 a2 -|",
       "Warning: _c is not in the loop of _k; not used\n"},
      {"a single item beside a looped key",
       loop + "_c 5\n",
       {"_k"},
       {{"_c"}, {"_b"}},
       "r1 - b1|r2 - b2|",
       "Warning: _c is not in the loop of _k; not used\n"},
      {"a looped column beside a single key",
       "data_t\n_k s\n_a a1\nloop_\n_b\nb1\nb2\n",
       {"_k"},
       {{"_a"}, {"_b"}},
       "s a1 -|",
       "Warning: _b is not in the loop of _k; not used\n"},
      {"a key of single items", "data_t\n_k s\n_a a1\n_b b1\n", {"_k"}, {{"_a"}, {"_b"}}, "s a1 b1|", ""},
      {"the key absent: no column is checked", "data_t\n_a 1\nloop_\n_b\nb1\n", {"_k"}, {{"_a"}, {"_b"}}, "no key", ""},
      {"a null key in the first row", "data_t\nloop_\n_k\n_a\n? a1\nr2 a2\n", {"_k"}, {{"_a"}}, "no key", ""},
      {"a column under its second name", loop, {"_k"}, {{"_a_old", "_a"}, {"_b"}}, "r1 a1 b1|r2 a2 b2|", ""},
      // The later name counts in the rows where the earlier gives no value, and only there.
      {"a column's second name where the first gives none",
       "data_t\nloop_\n_k\n_a_old\n_a\nr1 a1 n1\nr2 ? n2\n",
       {"_k"},
       {{"_a_old", "_a"}},
       "r1 a1|r2 n2|",
       ""},
      {"the key under its second name", loop, {"_k_old", "_k"}, {{"_a"}}, "r1 a1|r2 a2|", ""},
      // Each name of each column is checked, in column order.
      {"warnings for every name that stands apart, in order",
       loop + "_c 5\nloop_\n_d\nd1\n",
       {"_k"},
       {{"_d", "_a"}, {"_b"}, {"_x", "_c"}},
       "r1 a1 b1 -|r2 a2 b2 -|",
       "Warning: _d is not in the loop of _k; not used\nWarning: _c is not in the loop of _k; not used\n"},
      // A file written half in the old names and half in the new: the second spelling is the same
      // name, and the first of its columns is the one read, whichever spelling is asked for.
      {"a name given twice in two spellings",
       "data_t\nloop_\n_atom_site_label\n_atom_site.label\n_atom_site_fract_x\n_atom_site.fract_x\n"
       "C1 N1 x1 y1\nC2 N2 x2 y2\n",
       {"_atom_site.label"},
       {{"_atom_site.fract_x"}},
       "C1 x1|C2 x2|",
       ""},
  };
  for (const ListCase& c : cases) {
    ReaderFixture f;
    EXPECT_EQ(rows_of(f, c.cif, c.key, c.columns), c.rows) << c.what;
    EXPECT_EQ(f.console.transcript(), c.transcript) << c.what;
  }
}

TEST(ListReader, NumbersOfAColumnAndTheLineOfEachRow) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_t\nloop_\n_k\n_n\nr1 1.5(2)\nr2 ?\nr3 abc\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  const Names key = {"_k"};
  const Names numbers = {"_n"};
  const std::vector<ItemNames> columns = {numbers};
  ListReader list(*f.reader, f.console, key, columns);
  struct Row {
    bool found;
    float value;
    float su;
    int line;
  };
  std::vector<Row> rows;
  text::FixedText<8> label;
  while (list.next_row(label)) {
    Row row{false, -1.0f, -1.0f, 0};
    row.found = list.number(0, row.value, row.su);
    row.line = list.key_line();
    rows.push_back(row);
    if (!list.more()) break;
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].found);
  EXPECT_FLOAT_EQ(rows[0].value, 1.5f);
  EXPECT_FLOAT_EQ(rows[0].su, 0.2f);
  // No number: value and su untouched, as numval_ leaves them.
  EXPECT_FALSE(rows[1].found);
  EXPECT_EQ(rows[1].value, -1.0f);
  EXPECT_FALSE(rows[2].found);
  EXPECT_EQ(rows[2].su, -1.0f);
  EXPECT_EQ(rows[0].line, 5);
  EXPECT_EQ(rows[2].line, 7);
}

TEST(ItemNames, TheFirstNameThatGivesAValueCounts) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_t\n_w_old ?\n_w 1.5\n_f1 '  '\n_f2 'C6 H6'\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  float value = -1.0f;
  float su = -1.0f;
  EXPECT_TRUE(number_of(*f.reader, Names{"_w_old", "_w", "_w_new"}, value, su));
  EXPECT_EQ(value, 1.5f);
  value = -1.0f;
  EXPECT_FALSE(number_of(*f.reader, Names{"_absent", "_w_old"}, value, su));
  EXPECT_EQ(value, -1.0f);
  text::FixedText<16> text;
  const Names texts{"_f1", "_f2"};
  const DataName* const name = name_giving_text(*f.reader, texts, text);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "_f1");
  EXPECT_EQ(text.trimmed(), "");  // a blank text is a text
  EXPECT_TRUE(text_of(*f.reader, Names{"_f1", "_f2"}, text, [&] { return !text.trimmed().empty(); }));
  EXPECT_EQ(text.trimmed(), "C6 H6");
  EXPECT_EQ(f.console.transcript(), "");
}

}  // namespace

}  // namespace cifreader
