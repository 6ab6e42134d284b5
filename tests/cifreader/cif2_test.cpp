// CIF 2.0 files (triple quotes, lists, tables, the quote rule), save frames in any file, dotted
// names, and dictionaries written with save frames.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"
#include "cifreader/source_text.h"
#include "cifreader/tokenizer.h"

namespace cifreader {

namespace {

// Checks CIF reading at two levels: single tokens straight from scan_token_cif2, then whole texts
// through a ReaderFixture. Reader tests put a text together, with this first line in front when
// the 2.0 rules are wanted, open it, step to a data block with block_ and only then ask for
// values. Texts with a fault run inside f.fatal, and what that returns is compared with the
// expected message, file name, block and line included. Dictionary tests add the dictionary to
// f.files and load it with dict_ before any open, then read the warnings that block_ leaves on the
// console.
constexpr const char* magic = "#\\#CIF_2.0\n";

/// Every token of a text by the 2.0 rules as "kind:text" (a text field's lines passed over), up to
/// the end or the first fault, which ends the list as "fault N at line L".
std::vector<std::string> cif2_tokens_of(std::string_view file) {
  // The cursor holds pointers into the text that source keeps, so source must outlive the whole
  // scan.
  SourceText source;
  source.load(platform::FileBytes(std::string(file)));
  TextCursor cursor;
  cursor.end = source.text().data() + source.text().size();
  cursor.at = source.text().data();
  cursor.before_line = true;
  Token token;
  std::vector<std::string> tokens;
  // The bound makes a scan that stops advancing end in a wrong list instead of a hang. Reaching it
  // adds no entry, so a case here has to stay below 100 tokens.
  for (int guard = 0; guard < 100; ++guard) {
    const ScanResult result = scan_token_cif2(cursor, token);
    if (result.fault != ScanFault::none) {
      tokens.push_back("fault " + std::to_string(static_cast<int>(result.fault)) + " at line " +
                       std::to_string(result.line));
      break;
    }
    // The end adds no entry: a text without tokens gives an empty list, not a list with an end
    // mark.
    if (token.kind == TokenKind::fini) break;
    // Triple-quoted strings get a word of their own here, so that the expected lists tell
    // '''one''' from 'one'.
    const std::string kind = token.kind == TokenKind::triple ? "triple" : std::string(kind_text(token.kind));
    tokens.push_back(kind + ":" + std::string(token.text) + "@" + std::to_string(token_line(token, cursor)));
    // Without this step the remaining lines of the field would be scanned as tokens of the file.
    // If the field cannot be passed the list just ends, with no fault entry.
    if (token.kind == TokenKind::text && !pass_text_field(cursor)) break;
  }
  return tokens;
}

// Spells a fault exactly as cif2_tokens_of does; the two formats must change together or every
// fault case fails.
std::string fault(ScanFault f, int line) {
  return "fault " + std::to_string(static_cast<int>(f)) + " at line " + std::to_string(line);
}

TEST(Cif2Tokenizer, TokensAndTheLinesTheyBeginOn) {
  struct Case {
    const char* file;
    std::vector<std::string> tokens;
  };
  const std::vector<Case> cases = {
      // A quoted string ends at its next quote, whatever follows it.
      {"'it's' \"a\"b\"", {"char:it@1", "char:s'@1", "char:a@1", "char:b\"@1"}},
      {"'P -1'# comment", {"char:P -1@1"}},
      {"''", {"char:@1"}},
      // Triple quotes, on one line or over several: the token's text is its first line.
      {"'''one ' '' line''' x", {"triple:one ' '' line@1", "char:x@1"}},
      {"_t \"\"\"first\nsecond \"\" \"\nthird\"\"\" y", {"name:_t@1", "triple:first@1", "char:y@3"}},
      {"''''''", {"triple:@1"}},
      // Lists and tables nest, hold quoted strings with brackets, text fields and comments.
      {"[1 [2 3] {'k':v}] z", {"list:[1 [2 3] {'k':v}]@1", "char:z@1"}},
      {"{'a':']' \"b\":[ ] '''c}''':{}}", {"tabl:{'a':']' \"b\":[ ] '''c}''':{}}@1"}},
      {"_l [a # ] not a bracket\n;\n]\n;\n b]\nnext", {"name:_l@1", "list:[a # ] not a bracket@1", "char:next@6"}},
      {"[]", {"list:[]@1"}},
      // A word ends before a bracket; data names and headings keep theirs.
      {"abc[1]d", {"char:abc@1", "list:[1]@1", "char:d@1"}},
      {"_name[1] data_x[1] save_y{2} save_ loop_",
       {"name:_name[1]@1", "data:data_x[1]@1", "save:save_y{2}@1", "save:save_@1", "loop:loop_@1"}},
      {"1.5(2)[0]", {"numb:1.5(2)@1", "list:[0]@1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(cif2_tokens_of(c.file), c.tokens) << c.file;
}

TEST(Cif2Tokenizer, FaultsNameTheLineWhereTheValueOpens) {
  struct Case {
    const char* file;
    std::string last;
  };
  const std::vector<Case> cases = {
      {"x\n'open\n", fault(ScanFault::quote_not_closed, 2)},
      {"x\n'''open\n\n''\n", fault(ScanFault::quote_not_closed, 2)},
      {"x\n[1 2\n3\n", fault(ScanFault::list_not_closed, 2)},
      {"{'a':1\n", fault(ScanFault::list_not_closed, 1)},
      {"[1 [2\n3]\n", fault(ScanFault::list_not_closed, 1)},
      // A wrong closing bracket: the one it should have been is named.
      {"[1\n{2]\n", fault(ScanFault::list_not_closed, 2)},
      {"[\n'a\n]", fault(ScanFault::quote_not_closed, 2)},
      {"[\n;\ntext\n", fault(ScanFault::text_not_closed, 4)},
      {"x ]", fault(ScanFault::stray_bracket, 1)},
      {"\n}", fault(ScanFault::stray_bracket, 2)},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> tokens = cif2_tokens_of(c.file);
    // back() on an empty vector is undefined, so the test has to stop here first.
    ASSERT_FALSE(tokens.empty()) << c.file;
    EXPECT_EQ(tokens.back(), c.last) << c.file;
  }
}

TEST(Cif2Reader, OnlyAFirstLineWithTheMagicCodeReadsBy2Rules) {
  struct Case {
    std::string file;
    const char* value;  // textval_ of _q
  };
  // The value tells the two rule sets apart: by the 1.1 rules a quote followed by a letter does
  // not close the string and the value is it's, while by the 2.0 rules it closes after "it". The
  // cases that must stay 1.1 have a blank inside the code, an empty line before it, or another
  // version number.
  const std::string body = "data_a\n_q 'it's'\n";
  const std::vector<Case> cases = {
      {body, "it's"},
      {"# \\#CIF_2.0\n" + body, "it's"},
      {"\n#\\#CIF_2.0\n" + body, "it's"},
      {"#\\#CIF_1.1\n" + body, "it's"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    ASSERT_TRUE(f.reader->block_(" ")) << c.file;
    EXPECT_EQ(f.text("_q"), c.value) << c.file;
  }
  // By the 2.0 rules the value ends at its second quote: two values follow the name.
  for (const std::string& head : {std::string(magic), "\xEF\xBB\xBF" + std::string(magic)}) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(head + body));
    EXPECT_EQ(f.fatal([&] { f.reader->block_(" "); }),
              "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n");
  }
}

TEST(Cif2Reader, TripleQuotedValuesReadLikeTextFields) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(std::string(magic) + "data_t\n_title '''First line\n  second\n\nlast'''\n_one \"\"\"5.4\"\"\"\n"
                                          "_ends '''a\n'''\n_indented '''b\n \t '''\n_kept '''c\n x'''\n_after 7\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  std::vector<std::string> lines;
  std::vector<bool> more;
  // Each call for the same name gives the next line of the value, and text_more then tells whether
  // another is waiting. It must be asked before the next call, as that moves on. The empty third
  // line counts as a line, and the name is found in any letter case.
  for (int call = 0; call < 4; ++call) {
    bool found = false;
    lines.push_back(f.text("_TITLE", found));
    EXPECT_TRUE(found);
    more.push_back(f.reader->text_more());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"First line", "  second", "", "last"}));
  EXPECT_EQ(more, (std::vector<bool>{true, true, true, false}));
  // A fifth call starts again; a text narrower than the line gets the line cut.
  EXPECT_EQ(f.text("_title", 5), "First");
  // A number in triple quotes is a text.
  bool found = false;
  EXPECT_EQ(f.text("_one", found), "5.4");
  EXPECT_TRUE(found);
  EXPECT_FALSE(f.reader->text_more());
  // The quotes decide the kind, not the characters between them: 5.4 would be a number if it stood
  // bare.
  EXPECT_EQ(f.number("_one"), "none");
  // The closing quotes alone on their line give no line of their own.
  EXPECT_EQ(f.text("_ends"), "a");
  EXPECT_FALSE(f.reader->text_more());
  // Nor do they after blanks and tabs; anything else before them is a line.
  EXPECT_EQ(f.text("_indented"), "b");
  EXPECT_FALSE(f.reader->text_more());
  EXPECT_EQ(f.text("_kept"), "c");
  EXPECT_TRUE(f.reader->text_more());
  EXPECT_EQ(f.text("_kept"), " x");
  EXPECT_FALSE(f.reader->text_more());
  // Reaching this value shows that each string before it ended at its own closing quotes and took
  // nothing of what follows.
  EXPECT_EQ(f.number("_after"), "7.000000");
}

TEST(Cif2Reader, ListsAndTablesAreValuesOfTheirOwnKind) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(std::string(magic) + "data_l\n_list [1 2 [3 4]]\n_table {'a':1 'b':[x\n y]}\n"
                                          "loop_ _k _v\n"
                                          "a [1\n 2] b {'c':'''d\n'''} c '''e\nf''' d 4\n"
                                          "_after 7\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // Starts as true so that the check after the call proves that the call cleared it.
  bool found = true;
  EXPECT_EQ(f.text("_list", found), "[1 2 [3 4]]");
  EXPECT_FALSE(found);
  EXPECT_EQ(f.number("_list"), "none");
  // Only the first line of the table comes back; the rest of it, " y]}", stands on the next line
  // of the file.
  EXPECT_EQ(f.text("_table", found), "{'a':1 'b':[x");
  EXPECT_FALSE(found);
  EXPECT_EQ(f.number("_table"), "none");
  // A loop counts each list, table or string as one value.
  std::vector<std::string> keys;
  do {
    // A value that is no text still yields its characters: the number 4 reads as "4", and a list
    // or a string over several lines gives its first line. The four packets come out right only if
    // the blanks and line ends inside a value do not split it.
    keys.push_back(f.text("_k") + "=" + f.text("_v"));
  } while (f.reader->loop_more());
  EXPECT_EQ(keys, (std::vector<std::string>{"a=[1", "b={'c':'''d", "c=e", "d=4"}));
  EXPECT_EQ(f.number("_after"), "7.000000");
  EXPECT_EQ(f.reader->value_line_("_after"), 11);
}

// One text that must stop the reader: what labels a failed check, and transcript is the whole
// message expected, line ends included.
struct FatalCase {
  const char* what;
  std::string file;
  const char* transcript;
};

void expect_fatal_cases(const std::vector<FatalCase>& cases) {
  for (const FatalCase& c : cases) {
    ReaderFixture f;
    ASSERT_TRUE(f.open(c.file));
    // Blocks are read until none is left, so the fault may sit in any of them. A text that stops
    // nothing lets the loop end normally, and the comparison with the message then fails.
    EXPECT_EQ(f.fatal([&] {
      while (f.reader->block_(" ")) {
      }
    }),
              c.transcript)
        << c.what;
  }
}

TEST(Cif2Reader, ThingsLeftOpenAreFatalWhereTheyOpen) {
  // A std::string, because two const char pointers cannot be joined with +.
  const std::string m = magic;
  expect_fatal_cases({
      {"a triple quote", m + "data_a\n_a 1\n_t '''open\n\n\n",
       "PELMAR error in  test.cif  data_a    line    4\nQuoted string not closed\n"},
      {"a quote", m + "data_a\n_t 'open\n",
       "PELMAR error in  test.cif  data_a    line    3\nQuoted string not closed\n"},
      {"a list", m + "data_a\n_l [1\n[2]\n_b 3\n",
       "PELMAR error in  test.cif  data_a    line    3\n List or table not closed\n"},
      {"a table in a loop", m + "data_a\nloop_ _l\n1\n{'a':[1]\n\n",
       "PELMAR error in  test.cif  data_a    line    5\n List or table not closed\n"},
      {"a closing bracket alone", m + "data_a\n_l 1 ]\n",
       "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n"},
      {"two lists for a name", m + "data_a\n_l\n[1] [2]\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
  });
}

TEST(SaveFrames, NamesAndLoopsOfAFrameAreNoItemsOfTheBlock) {
  for (const std::string head : {"", magic}) {
    // The text runs by both rule sets with the same results. The frame repeats _before and holds a
    // text field with a line "save_": neither may count, or the block would have a second _before
    // or the frame would end early. In block b a whole frame and an item share one line.
    ReaderFixture f;
    ASSERT_TRUE(f.open(head + "data_a\n_before 1\nsave_frame1\n_inner 2\n_before 3\nloop_ _l 1 2 3\n_t\n;\nsave_\n;\n"
                              "save_\nloop_ _m 4 5\n_after 6\ndata_b\nsave_x save_ _b 7\n"));
    ASSERT_TRUE(f.reader->block_(" ")) << head;
    EXPECT_EQ(f.number("_before"), "1.000000");
    EXPECT_EQ(f.number("_inner"), "none");
    EXPECT_EQ(f.number("_l"), "none");
    // Asking again for a looped name gives the value of the next packet: 4, then 5.
    EXPECT_EQ(f.number("_m"), "4.000000");
    EXPECT_EQ(f.number("_m"), "5.000000");
    EXPECT_EQ(f.number("_after"), "6.000000");
    ASSERT_TRUE(f.reader->block_(" "));
    EXPECT_EQ(f.block(), "b");
    EXPECT_EQ(f.number("_b"), "7.000000");
    EXPECT_FALSE(f.reader->block_(" "));
  }
}

TEST(SaveFrames, FaultsOfFrames) {
  expect_fatal_cases({
      {"a frame open at the end", "data_a\n_a 1\nsave_f\n_b 2\n\n",
       "PELMAR error in  test.cif  data_a    line    3\n Save frame not closed\n"},
      {"a frame open at the next block", "data_a\nsave_f\n_b 2\ndata_b\n_c 3\n",
       "PELMAR error in  test.cif  data_a    line    2\n Save frame not closed\n"},
      {"a frame in a frame", "data_a\nsave_f\n_b 2\nsave_g\nsave_\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    4\n Save frame inside a save frame\n"},
      {"save_ that closes nothing", "data_a\n_a 1\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n"},
      {"a frame where a value belongs in a 2.0 file", std::string(magic) + "data_a\n_a\nsave_f\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"save_ after the value of a 1.1 file", "data_a\n_a save_f\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n"},
      {"a text field open in a frame", "data_a\nsave_f\n_t\n;\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    6\n Unexpected end of data\n"},
      // A frame's contents are read by the grammar of a block, each fault at the token that shows it.
      {"a name without its value in a frame", "data_a\nsave_f\n_b\n_c 2\nsave_\n_d 4\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"a name without its value before save_ in a 2.0 file", std::string(magic) + "data_a\nsave_f\n_b 1\n_c\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    6\n Illegal tag/value construction\n"},
      {"a value without its name in a frame", "data_a\nsave_f\n_b 1\n2\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"a loop that its values do not fill", "data_a\nsave_f\nloop_ _x _y\n1 2\n3\n_z 4\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    6\n Item miscount in loop\n"},
      {"a loop not filled at save_", std::string(magic) + "data_a\nsave_f\nloop_ _x _y\n1 2\n3\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    7\n Item miscount in loop\n"},
      {"global_ in a frame of a 2.0 file", std::string(magic) + "data_a\nsave_f\n_b 1\nGlobal_\nsave_\n",
       "PELMAR error in  test.cif  data_a    line    5\n Illegal tag/value construction\n"},
  });
}

// A frame's limits are not the block's: more than 20 names in a loop, more than 50 loops.
TEST(SaveFrames, AFrameHasNoneOfTheBlocksLimits) {
  std::string frame = "data_a\n_a 1\nsave_big\nloop_\n";
  for (int i = 0; i < 30; ++i) frame.append("_n").append(std::to_string(i)).append("\n");
  // 60 values fill the 30 names exactly twice. A number that is no multiple of 30 would stop the
  // reader with an item miscount instead of testing the limits.
  for (int i = 0; i < 60; ++i) frame.append(std::to_string(i)).append(i % 10 == 9 ? "\n" : " ");
  for (int i = 0; i < 60; ++i) frame.append("loop_ _l").append(std::to_string(i)).append(" 1 2\n");
  frame.append("save_\n_b 2\n");
  ReaderFixture f;
  ASSERT_TRUE(f.open(frame));
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.number("_b"), "2.000000");
  EXPECT_EQ(f.number("_n0"), "none");
}

// In a 2.0 file the reserved words are read in any letter case; global_ and stop_ may stand
// before the first block only. A 1.1 file reads them as it always did: words.
TEST(ReservedWords, AnyLetterCaseIn20Files) {
  ReaderFixture f;
  ASSERT_TRUE(f.open(std::string(magic) + "GLOBAL_ Stop_\nDATA_One\n_a 1\nLoop_ _l 2 3\nSAVE_f\n_i 4\nSave_\n"
                                          "_b stop_x\n_c global\ndata_two\n_d 5\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // The reserved word is matched in any case, but the name behind it keeps its capitals.
  EXPECT_EQ(f.block(), "One");
  EXPECT_EQ(f.number("_l"), "2.000000");
  EXPECT_EQ(f.number("_l"), "3.000000");
  EXPECT_EQ(f.number("_i"), "none");
  // Only the exact word is reserved: stop_x and global are ordinary values.
  EXPECT_EQ(f.text("_b"), "stop_x");
  EXPECT_EQ(f.text("_c"), "global");
  ASSERT_TRUE(f.reader->block_(" "));
  EXPECT_EQ(f.block(), "two");

  // Without the magic code the same words in capitals are plain values, and DATA_x opens no block,
  // as the last check shows.
  ReaderFixture old;
  ASSERT_TRUE(old.open("data_a\n_l LOOP_\n_s SAVE_f\n_g global_\n_t stop_\n_d DATA_x\n"));
  ASSERT_TRUE(old.reader->block_(" "));
  EXPECT_EQ(old.text("_l"), "LOOP_");
  EXPECT_EQ(old.text("_s"), "SAVE_f");
  EXPECT_EQ(old.text("_g"), "global_");
  EXPECT_EQ(old.text("_t"), "stop_");
  EXPECT_EQ(old.text("_d"), "DATA_x");
  EXPECT_FALSE(old.reader->block_(" "));
}

TEST(ReservedWords, GlobalAndStopInABlockAreFatal) {
  expect_fatal_cases({
      {"global_", std::string(magic) + "data_a\n_a 1\nglobal_\n_b 2\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"STOP_ in a loop", std::string(magic) + "data_a\nloop_ _a 1 2\nSTOP_\n",
       "PELMAR error in  test.cif  data_a    line    4\n Illegal tag/value construction\n"},
      {"stop_ where a value belongs", std::string(magic) + "data_a\n_a stop_\n",
       "PELMAR error in  test.cif  data_a    line    3\n Illegal tag/value construction\n"},
  });
}

// A 1.1 file that gives a save_ word as the value a data name waits for reads as it always did.
TEST(SaveFrames, ASaveWordANameWaitsForIsItsValueIn11Files) {
  ReaderFixture f;
  ASSERT_TRUE(f.open("data_a\n_a save_x\nloop_ _b _c\nsave_y 1\nz 2\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  bool found = false;
  EXPECT_EQ(f.text("_a", found), "save_x");
  EXPECT_TRUE(found);
  std::vector<std::string> packets;
  do {
    // Taken into a local first, so that _b is asked for before _c in each packet.
    const std::string b = f.text("_b");
    packets.push_back(b + "," + f.number("_c"));
  } while (f.reader->loop_more());
  EXPECT_EQ(packets, (std::vector<std::string>{"save_y,1.000000", "z,2.000000"}));
}

TEST(DottedNames, ADotReadsAsAnUnderscoreAndTheFirstFormGivenCounts) {
  ReaderFixture f;
  ASSERT_TRUE(
      f.open("data_d\n_cell.length_a 5.1\n_Cell_Length_A 9\n_atom_site_fract_x 0.5\n"
             "loop_ _SPACE_GROUP_SYMOP.operation_xyz 'x,y,z'\n"));
  ASSERT_TRUE(f.reader->block_(" "));
  // _Cell_Length_A is the same name as _cell.length_a once case and dots are levelled, so its 9 is
  // passed over and both spellings give the first value, 5.1.
  EXPECT_EQ(f.number("_cell_length_a"), "5.100000");
  EXPECT_EQ(f.number("_cell.length_a"), "5.100000");
  EXPECT_EQ(f.number("_atom_site.fract_x"), "0.500000");
  EXPECT_EQ(f.number("_atom.site.fract.x"), "0.500000");
  EXPECT_EQ(f.text("_space_group_symop_operation_xyz"), "x,y,z");
  // Block names keep their periods.
  ReaderFixture g;
  ASSERT_TRUE(g.open("data_a.b\n_x 1\ndata_a_b\n_x 2\n"));
  // Were the period levelled here as in data names, the first block would answer to a_b and _x
  // would be 1.
  ASSERT_TRUE(g.reader->block_("a_b"));
  EXPECT_EQ(g.number("_x"), "2.000000");
}

constexpr const char* ddlm_dictionary =
    "#\\#CIF_2.0\n"
    "data_SMALL\n"
    "_dictionary.title SMALL\n"
    "save_CELL\n_definition.id CELL\n_definition.scope Category\nsave_\n"
    "save_cell.length_a\n_definition.id '_cell.length_a'\n_definition.scope Item\n"
    "loop_ _alias.definition_id _alias.deprecation_date '_cell_length_a' ? '_cell_a' 2020-01-01\n"
    "_type.contents Real\nsave_\n"
    "save_label\n_definition.id '_atom_site.label'\n_alias.definition_id '_atom_site_label'\n"
    "_type.contents Code\nsave_\n"
    "save_count\n_definition.id '_cell.formula_units_Z'\n_type.contents integer\nsave_\n"
    "save_imported\n_definition.id '_cell.volume'\n_import.get [{'file':'templ_attr.cif' 'save':'cell'}]\nsave_\n";

TEST(DictionaryWithSaveFrames, FramesDefineTheirIdAndAliasesWithTheirTypes) {
  ReaderFixture f;
  f.files.add_file("cifdic.c91", ddlm_dictionary);
  bool loaded = false;
  // Loading inside fatal keeps the message of an unexpected stop, which the next check prints;
  // loaded then remains false.
  const std::string stop = f.fatal([&] { loaded = f.reader->dict_("cifdic.c91", "dtype"); });
  ASSERT_TRUE(loaded) << stop;
  // Three names for the length (its id and two aliases), two for the label, one each for the
  // formula units and the volume. The category id CELL is not counted, which is why the data name
  // _cell is unknown below.
  EXPECT_EQ(f.reader->dictionary_count(), 7);
  ASSERT_TRUE(f.open(std::string(magic) +
                     "data_x\n_cell_a 'five'\n_cell.length_a 5\n_atom_site.label 3\n_Atom_Site_Label C1\n"
                     "_cell_formula_units_Z 'four'\n_cell.volume 'any'\n_cell 1\n_Cell.Unknown.Name 2\n"
                     "_space_group.name_h-m_alt 'P 1'\n_cell_measurement.temperature [1 2]\n"));
  // Leaves only what the checks of the block write in the transcript.
  f.console.clear();
  ASSERT_TRUE(f.reader->block_(" "));
  // Names are shown in lower case and padded to 32 characters. _cell.length_a and _Atom_Site_Label
  // agree with their types and give no line. Nor does _cell.volume: its frame has an import but no
  // _type.contents, so there is no type to compare. _cell_formula_units_Z is matched to an id
  // written with a dot.
  EXPECT_EQ(f.console.transcript(),
            "Warning: type char _cell_a                          different to dictionary!\n"
            "Warning: type numb _atom_site.label                 different to dictionary!\n"
            "Warning: type char _cell_formula_units_z            different to dictionary!\n"
            "Warning: data name _cell                            not in dictionary!\n"
            "Warning: data name _cell.unknown.name               not in dictionary!\n"
            "Warning: data name _space_group.name_h-m_alt        not in dictionary!\n"
            "Warning: data name _cell_measurement.temperature    not in dictionary!\n");
}

TEST(DictionaryWithSaveFrames, FaultsInAFrameAreTheDictionarysFaults) {
  struct Case {
    const char* what;
    std::string dictionary;
    const char* transcript;
  };
  const std::vector<Case> cases = {
      {"two values", std::string(magic) + "data_D\nsave_a\n_definition.id '_a' '_b'\nsave_\n",
       "PELMAR error in  cifdic.c91  data_D    line    4\n Illegal tag/value construction\n"},
      {"a frame left open", std::string(magic) + "data_D\nsave_a\n_definition.id '_a'\n",
       "PELMAR error in  cifdic.c91  data_D    line    3\n Save frame not closed\n"},
      {"a list left open", std::string(magic) + "data_D\nsave_a\n_import.get [{'file':'x'}\nsave_\n",
       "PELMAR error in  cifdic.c91  data_D    line    4\n List or table not closed\n"},
      {"a name without its value", std::string(magic) + "data_D\nsave_a\n_definition.id\n_type.contents Real\nsave_\n",
       "PELMAR error in  cifdic.c91  data_D    line    5\n Illegal tag/value construction\n"},
      {"a loop its values do not fill",
       std::string(magic) + "data_D\nsave_a\n_definition.id '_a'\nloop_ _alias.definition_id _x\n'_b' 1\n'_c'\nsave_\n",
       "PELMAR error in  cifdic.c91  data_D    line    8\n Item miscount in loop\n"},
  };
  for (const Case& c : cases) {
    ReaderFixture f;
    f.files.add_file("cifdic.c91", c.dictionary);
    EXPECT_EQ(f.fatal([&] { f.reader->dict_("cifdic.c91", "valid"); }), c.transcript) << c.what;
    // Nothing read before the fault may remain: in the last case the id '_a' was complete when the
    // loop failed, and still the count is 0.
    EXPECT_EQ(f.reader->dictionary_count(), 0) << c.what;
  }
}

// A frame may hold a loop of more names than a block's packet: in a dictionary its names are
// not read, and the frame's definition counts; in a block the limit stays.
TEST(DictionaryWithSaveFrames, AFrameMayHoldALoopWiderThanABlocks) {
  std::string names;
  std::string values;
  for (int i = 0; i < 25; ++i) {
    names.append(" _x.c").append(std::to_string(i));
    values.append(" ").append(std::to_string(i));
  }
  ReaderFixture f;
  f.files.add_file("cifdic.c91", std::string(magic) + "data_D\nsave_a\n_definition.id '_cell.length_a'\nloop_" + names +
                                     "\n" + values + "\n_alias.definition_id '_cell_length_a'\nsave_\n");
  ASSERT_TRUE(f.reader->dict_("cifdic.c91", "valid"));
  // The id and the alias. The alias stands after the wide loop, so counting it shows that reading
  // goes on correctly behind the 25 values.
  EXPECT_EQ(f.reader->dictionary_count(), 2);
  ASSERT_TRUE(f.open("data_x\n_cell_length_a 5\n_x.c3 1\n"));
  f.console.clear();
  ASSERT_TRUE(f.reader->block_(" "));
  // _x.c3 has 5 characters and 27 blanks fill it up to 32. It is unknown although the dictionary
  // contains it, because there it is only a column of the frame's loop.
  EXPECT_EQ(f.console.transcript(), "Warning: data name _x.c3" + std::string(27, ' ') + " not in dictionary!\n");
  ReaderFixture block;
  // The same loop outside a frame stops at the limit, reported at the line of loop_.
  ASSERT_TRUE(block.open("data_x\nloop_" + names + "\n" + values + "\n"));
  EXPECT_EQ(block.fatal([&] { block.reader->block_(" "); }),
            "PELMAR error in  test.cif  data_x    line    2\n Items per loop packet > 20\n");
}

TEST(DictionaryWithSaveFrames, TheSharedCoreDictionary) {
  // Opened as binary so that the line ends reach the reader unchanged. The path is a macro the
  // build has to define; a file that cannot be opened skips the test.
  std::ifstream in(CORE_DICTIONARY_FILE, std::ios::binary);
  if (!in) GTEST_SKIP() << "today's core dictionary is not at hand: " << CORE_DICTIONARY_FILE;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ReaderFixture f;
  f.files.add_file("cif_core.dic", bytes.str());
  ASSERT_TRUE(f.reader->dict_("cif_core.dic", "dtype"));
  EXPECT_EQ(f.console.transcript(), "");
  // This count belongs to the contents of that one file and has to be adapted when another edition
  // takes its place.
  EXPECT_EQ(f.reader->dictionary_count(), 2355);
  // Old names are defined as aliases, current ones as themselves, each with its type; a type
  // imported from elsewhere (fract_x) is not compared.
  ASSERT_TRUE(f.open(
      "data_x\n_cell_length_a 5.1(2)\n_cell.length_b 6\n_symmetry_space_group_name_H-M 'P 1'\n"
      "_space_group.name_H-M_alt 'P 1'\n_atom_site_label C1\n_atom_site_fract_x 'x'\n_cell_formula_units_Z 'four'\n"
      "_diffrn_radiation_wavelength.value 0.7\n_refine_ls_R_factor_gt 0.03\n_no_such_name 1\n"));
  f.console.clear();
  ASSERT_TRUE(f.reader->block_(" "));
  // Two warnings for ten names: 'four' is a text where a number is defined, and the last name is
  // defined nowhere. The value 5.1(2) passes as a number with its uncertainty.
  EXPECT_EQ(f.console.transcript(),
            "Warning: type char _cell_formula_units_z            different to dictionary!\n"
            "Warning: data name _no_such_name                    not in dictionary!\n");
}

}  // namespace

}  // namespace cifreader
