// Item access: numbers with su, texts, loops walked packet by packet, text fields line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cifreader/data_name.h"
#include "cifreader/reader_fixture.h"
#include "support/text_lines.h"

namespace cifreader {

namespace {

constexpr const char* sample_block =
    "data_sample\n"
    "_cell_length_a 5.4321(7)\n"
    "_cell_length_b 6.5\n"
    "_quoted_number '5.4'\n"
    "_Title 'A Title'\n"
    "_unknown ?\n"
    "_inapplicable .\n"
    "_word abc\n";

struct Fetched {
  bool found;
  float value;
  float su;
};

Fetched number(ReaderFixture& f, std::string_view name) {
  Fetched got{false, -7.0f, -9.0f};
  got.found = f.reader->numval_(name, got.value, got.su);
  return got;
}

TEST(ItemAccess, SingleItems) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(sample_block));
  ASSERT_TRUE(f.reader->block_(" "));

  Fetched a = number(f, "_cell_length_a");
  EXPECT_TRUE(a.found);
  EXPECT_FLOAT_EQ(a.value, 5.4321f);
  EXPECT_FLOAT_EQ(a.su, 0.0007f);
  Fetched b = number(f, "_CELL_length_B");  // names are found whatever their case
  EXPECT_TRUE(b.found);
  EXPECT_FLOAT_EQ(b.value, 6.5f);
  EXPECT_EQ(b.su, -9.0f);  // no su: the caller's su stays
  // False leaves value and su alone. "?" and "." stand for no value.
  for (const char* name : {"_quoted_number", "_unknown", "_inapplicable", "_word", "_absent", "cell_length_a"}) {
    const Fetched got = number(f, name);
    EXPECT_FALSE(got.found) << name;
    EXPECT_EQ(got.value, -7.0f) << name;
    EXPECT_EQ(got.su, -9.0f) << name;
  }

  struct TextCase {
    const char* name;
    bool found;
    const char* text;
  };
  const std::vector<TextCase> cases = {
      {"_quoted_number", true, "5.4"},
      {"_title", true, "A Title"},
      {"_word", true, "abc"},
      {"_cell_length_a", false, "5.4321(7)"},  // a number: false, but the text holds its characters
      {"_unknown", false, "?"},
      {"_absent", false, "?"},  // one character left from the value before
      {"_inapplicable", false, "."},
      {"_word", true, "abc"},
      {"word", false, "a"},  // without "_" nothing is looked up
  };
  for (const TextCase& c : cases) {
    bool found = false;
    EXPECT_EQ(f.text(c.name, found), c.text) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  // The text is cut to its length.
  char three[3];
  EXPECT_TRUE(f.reader->textval_("_title", three));
  EXPECT_EQ(std::string(three, 3), "A T");
}

constexpr const char* loop_block =
    "data_loops\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_fract_x\n"
    "_atom_site_note\n"
    "C1 0.1(2) 'first one'\n"
    "C2 0.2 # a comment between values\n"
    "\"second\"\n"
    "C3 0.3 third\n"
    "_single 9\n"
    "loop_ _other 10 11\n";

TEST(ItemAccess, LoopWalkedWithTwoNames) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(loop_block));
  ASSERT_TRUE(f.reader->block_(" "));
  std::vector<std::string> seen;
  std::vector<bool> more;
  for (int pass = 0; pass < 4; ++pass) {
    bool found = false;
    const std::string label = f.text("_atom_site_label", found);
    float x = 0.0f;
    float su = 0.0f;
    EXPECT_TRUE(f.reader->numval_("_Atom_Site_Fract_X", x, su));
    seen.push_back(label + " " + std::to_string(x));
    more.push_back(f.reader->loop_more());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"C1 0.100000", "C2 0.200000", "C3 0.300000", "C1 0.100000"}));
  EXPECT_EQ(more, (std::vector<bool>{true, true, false, true}));
}

TEST(ItemAccess, SameNameTwiceMovesOnAndOtherItemsEndTheWalk) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(loop_block));
  ASSERT_TRUE(f.reader->block_(" "));
  bool found = false;
  EXPECT_EQ(f.text("_atom_site_note", found), "first one");
  EXPECT_EQ(f.text("_atom_site_note", found), "second");
  EXPECT_TRUE(f.reader->loop_more());
  // A single item ends the walk; the loop then starts again at its first packet.
  float value = 0.0f;
  float su = 0.0f;
  EXPECT_TRUE(f.reader->numval_("_single", value, su));
  EXPECT_EQ(value, 9.0f);
  EXPECT_FALSE(f.reader->loop_more());
  EXPECT_EQ(f.text("_atom_site_label", found), "C1");
  // A name of another loop ends this walk and starts that loop.
  EXPECT_TRUE(f.reader->numval_("_other", value, su));
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(f.text("_atom_site_label", found), "C1");
  EXPECT_EQ(f.text("_atom_site_label", found), "C2");
  EXPECT_EQ(f.text("_atom_site_note", found), "second");
}

TEST(ItemAccess, KindOfALoopNameIsThatOfItsFirstValueThatIsOne) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_k\nloop_ _q _n\n? 1.5\n2.5 abc\n3.5 ?\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // "_q" starts with "?" and goes on with numbers: read as numbers; "_n" starts with a number.
  std::vector<std::string> q;
  std::vector<std::string> n;
  for (int pass = 0; pass < 3; ++pass) {
    float value = 0.0f;
    float su = 0.0f;
    bool text_found = false;
    const bool q_number = f.reader->numval_("_q", value, su);
    const std::string q_text = f.text("_q", text_found);  // the second request moves to the next packet
    q.push_back(std::to_string(q_number) + std::to_string(text_found) + q_text);
    const bool n_number = f.reader->numval_("_n", value, su);
    n.push_back(std::to_string(n_number) + (n_number ? std::to_string(value) : f.text("_n")));
  }
  // Each pass reads two packets for "_q" and takes "_n" from the packet read last.
  EXPECT_EQ(q, (std::vector<std::string>{"002.5", "10?", "103.5"}));
  EXPECT_EQ(n, (std::vector<std::string>{"0abc", "11.500000", "0?"}));
}

TEST(ItemAccess, AColumnOfNoValuesFirstTakesTheKindOfItsFirstValue) {
  struct Case {
    const char* column;                // the values of _v, one a row
    std::vector<std::string> numbers;  // numval_ of each row
    std::vector<std::string> texts;    // textval_ of each row, "!" when false
  };
  const std::vector<Case> cases = {
      {"? . 0.5 0.25", {"none", "none", "0.500000", "0.250000"}, {"!?", "!.", "!0.5", "!0.25"}},
      {"'?' '.' 0.5", {"none", "none", "0.500000"}, {"!?", "!.", "!0.5"}},  // quoted, also no values
      {"? abc 0.5", {"none", "none", "none"}, {"!?", "abc", "0.5"}},        // a text first: all texts
      {"? '0.5' 1", {"none", "none", "none"}, {"!?", "0.5", "1"}},
      {". 1.5e-1 x", {"none", "0.150000", "none"}, {"!.", "!1.5e-1", "x"}},
      {"? ? ?", {"none", "none", "none"}, {"!?", "!?", "!?"}},
  };
  for (const Case& c : cases) {
    std::string rows;
    std::string column = c.column;
    for (std::size_t at = 0, row = 1; at < column.size(); ++row) {
      const std::size_t blank = std::min(column.find(' ', at), column.size());
      // A row label, then the value on its own line after a comment: the kind is looked for across lines.
      rows += "r" + std::to_string(row) + " # row\n" + column.substr(at, blank - at) + "\n";
      at = blank + 1;
    }
    ReaderFixture f;
    ASSERT_TRUE(f.open("data_k\nloop_ _label _v\n" + rows));
    ASSERT_TRUE(f.reader->block_(" "));
    std::vector<std::string> numbers;
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < c.numbers.size(); ++row) {
      EXPECT_EQ(f.text("_label"), "r" + std::to_string(row + 1)) << c.column;
      numbers.push_back(f.number("_v"));
    }
    for (std::size_t row = 0; row < c.texts.size(); ++row) {
      f.text("_label");
      bool found = false;
      const std::string text = f.text("_v", found);
      texts.push_back(found ? text : "!" + text);
    }
    EXPECT_EQ(numbers, c.numbers) << c.column;
    EXPECT_EQ(texts, c.texts) << c.column;
  }
}

TEST(ItemAccess, LookingForAColumnsKindLeavesTheWalkAndTheAbsentNameAsTheyWere) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_k\nloop_ _a _b\nx ?\nyz 0.5\nw 7\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.text("_a"), "x");
  // "_b" is asked for the first time in the walk: its kind is looked for in later rows.
  EXPECT_EQ(f.number("_b"), "none");
  EXPECT_EQ(f.text("_absent"), "?");  // the first character of the value delivered last
  EXPECT_EQ(f.text("_a"), "yz");
  EXPECT_EQ(f.number("_b"), "0.500000");
  EXPECT_TRUE(f.reader->loop_more());
}

TEST(ItemAccess, DotsAndQuestionMarksInLoopsAreNoValues) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_k\nloop_ _occ _u\n0.5 .\n. ?\n'.' 0.02\n.5 .0\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  std::vector<std::string> seen;
  for (int pass = 0; pass < 4; ++pass) {
    for (const char* name : {"_occ", "_u"}) {
      float value = -1.0f;
      float su = 0.0f;
      seen.push_back(f.reader->numval_(name, value, su) ? std::to_string(value) : "none");
    }
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"0.500000", "none", "none", "none", "none", "0.020000", "0.500000", "0.000000"}));
}

TEST(ItemAccess, TextFieldLineByLine) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_t\n_text\n;opening words\n line one\n\n line three\n;\n_after 1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  std::vector<std::string> lines;
  std::vector<bool> more;
  for (int call = 0; call < 4; ++call) {
    bool found = false;
    lines.push_back(f.text("_TEXT", found));
    EXPECT_TRUE(found);
    more.push_back(f.reader->text_more());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{" opening words", " line one", "", " line three"}));
  EXPECT_EQ(more, (std::vector<bool>{true, true, true, false}));
  // A fifth call starts the field again.
  bool found = false;
  EXPECT_EQ(f.text("_text", found), " opening words");
  // A text field is not a number.
  float value = 0.0f;
  float su = 0.0f;
  EXPECT_FALSE(f.reader->numval_("_text", value, su));
}

TEST(ItemAccess, TextFieldsInALoop) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_t\nloop_ _t _n\n;\nfirst\n;\n1\n;\nsecond a\nsecond b\n; 2\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  std::vector<std::string> got;
  for (int pass = 0; pass < 2; ++pass) {
    bool found = false;
    std::string lines = f.text("_t", found);
    while (f.reader->text_more()) lines.append("|").append(f.text("_t", found));
    float value = 0.0f;
    float su = 0.0f;
    EXPECT_TRUE(f.reader->numval_("_n", value, su));
    got.push_back(lines + "=" + std::to_string(static_cast<int>(value)));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"|first=1", "|second a|second b=2"}));
}

TEST(ItemAccess, ValuesOnTheLineOfTheNextDataWordAreDelivered) {
  ReaderFixture f;
  ASSERT_TRUE(
      f.open("data_a\n_w 5\nloop_ _p 1 2\n3 _x 'last' data_b _y 2\n"
             "data_c\n_t\n;\ncontent\n; data_d\n_z 1\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  float value = 0.0f;
  float su = 0.0f;
  std::vector<float> p;
  do {
    ASSERT_TRUE(f.reader->numval_("_p", value, su));
    p.push_back(value);
  } while (f.reader->loop_more());
  EXPECT_EQ(p, (std::vector<float>{1, 2, 3}));
  ASSERT_TRUE(f.reader->numval_("_w", value, su));
  bool found = false;
  EXPECT_EQ(f.text("_x", found), "last");
  EXPECT_TRUE(found);

  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "b");
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "c");
  // The field's closing line holds the next data_ word: the field still ends there.
  std::vector<std::string> lines{f.text("_t", found)};
  for (int guard = 0; guard < 5 && f.reader->text_more(); ++guard) lines.push_back(f.text("_t", found));
  EXPECT_EQ(lines, (std::vector<std::string>{"", "content"}));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "d");
  EXPECT_FALSE(f.reader->block_(" "));
}

TEST(ItemAccess, ValuesBeyondColumn80AreReadWhole) {
  // Published atom-type rows run to 139 characters; formulas quoted on one line to 89 and more.
  std::string formula = "'";
  formula.append(40, 'C').append(" ").append(46, 'H').append("'");
  std::string row = " C 'C' 0.0033 0.0016 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'";
  row.append(49, ' ').append("2.3100 20.8439");
  ASSERT_EQ(row.size(), 139u);
  std::string file = "data_wide\n_chemical_formula_sum ";
  file.append(formula)
      .append("\nloop_ _atom_type_symbol _atom_type_description _atom_type_scat_dispersion_real\n")
      .append(" _atom_type_scat_dispersion_imag _atom_type_scat_source _atom_type_a1 _atom_type_b1\n")
      .append(row)
      .append("\n");
  ReaderFixture f;
  ASSERT_TRUE(f.open(file));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.console.transcript(), "");
  bool found = false;
  EXPECT_EQ(f.text("_chemical_formula_sum", found, 100), formula.substr(1, 87));
  float value = 0.0f;
  float su = 0.0f;
  ASSERT_TRUE(f.reader->numval_("_atom_type_b1", value, su));
  EXPECT_FLOAT_EQ(value, 20.8439f);
}

TEST(ItemAccess, FoldNameFoldsOnlyUpToTheFirstBlank) {
  EXPECT_EQ(folded_text("_Cell_A Cell_B").view(), "_cell_a Cell_B" + std::string(66, ' '));
  EXPECT_EQ(folded_text(std::string(90, 'Q')).view(), std::string(80, 'q'));
  EXPECT_EQ(name_field_of("_Cell_Length_A_And_Then_Some_More_Words").view(), "_cell_length_a_and_then_some_mor");
}

TEST(ItemAccess, CrLfFileReadsLikeLf) {
  const std::string lf = std::string(loop_block) + "_text\n;\nline\n;\n";
  std::vector<std::string> results;
  for (const std::string& file : {lf, test_support::with_crlf(lf)}) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(file));
    ASSERT_TRUE(f.reader->block_(" "));
    std::string all;
    bool found = false;
    for (int pass = 0; pass < 3; ++pass) all += f.text("_atom_site_note", found) + "|";
    all.append(f.text("_text", found)).append("|");
    all.append(f.text("_text", found)).append("|");
    all.append(std::to_string(f.reader->text_more()));
    results.push_back(all);
  }
  EXPECT_EQ(results[0], "first one|second|third||line|0");
  EXPECT_EQ(results[1], results[0]);
}

TEST(ItemAccess, WhereANameStandsAndTheLineOfItsValue) {
  ReaderFixture f;
  ASSERT_TRUE(
      f.open("data_w\n_single 1\nloop_\n_a_label\n_a_x\nC1\n0.1\nC2 0.2\n"
             "C3\n0.3\nloop_ _b_n\n7\n8\n_text\n;\nline\n;\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  struct Case {
    const char* name;
    int loop;
  };
  for (const Case& c : {Case{"_single", 0}, Case{"_A_Label", 1}, Case{"_a_x", 1}, Case{"_b_n", 2}, Case{"_text", 0},
                        Case{"_absent", -1}, Case{"no_underscore", -1}}) {
    EXPECT_EQ(f.reader->loop_of_(c.name), c.loop) << c.name;
  }
  // Single items: the line of their value, walk or no walk; a loop not walked has no line yet.
  EXPECT_EQ(f.reader->value_line_("_single"), 2);
  EXPECT_EQ(f.reader->value_line_("_text"), 15);
  EXPECT_EQ(f.reader->value_line_("_a_label"), 0);
  EXPECT_EQ(f.reader->value_line_("_absent"), 0);
  // In a walk, each name's value in the packet read last; asking moves nothing.
  std::vector<std::string> lines;
  do {
    f.text("_a_label");
    lines.push_back(std::to_string(f.reader->value_line_("_a_label")) + "," +
                    std::to_string(f.reader->value_line_("_a_x")) + "," +
                    std::to_string(f.reader->value_line_("_b_n")));
    float x = 0.0f;
    float su = 0.0f;
    EXPECT_TRUE(f.reader->numval_("_a_x", x, su));
  } while (f.reader->loop_more());
  EXPECT_EQ(lines, (std::vector<std::string>{"6,7,0", "8,8,0", "9,10,0"}));
  EXPECT_EQ(f.reader->value_line_("_a_label"), 9);  // the walk ended on its last packet
  EXPECT_EQ(f.text("_b_n"), "7");
  EXPECT_EQ(f.reader->value_line_("_a_label"), 0);
  EXPECT_EQ(f.reader->value_line_("_b_n"), 12);
}

}  // namespace

}  // namespace cifreader
