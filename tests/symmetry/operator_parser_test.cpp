// Equivalent-position texts into operators: rows, terms, delimiters, the identity and the table limit.
#include "symmetry/operator_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator_lists.h"
#include "support/scripted_console.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_row.h"

namespace symmetry {

namespace {

using Ops = std::vector<SymmetryOperator>;

const SymmetryOperator inversion = {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}};

constexpr bool accepted = true;
constexpr bool abandoned = false;

const std::string fatal = "FATAL: Equivalent position sequence is incorrect\n";

struct Example {
  std::string text;
  bool accepted;
  Ops added;
  std::string transcript;
};

void check(const Example& e) {
  const ParsedList parsed = parse_list({e.text});
  EXPECT_EQ(parsed.accepted, e.accepted) << e.text;
  EXPECT_EQ(added_operators(parsed.operators), e.added) << e.text;
  EXPECT_EQ(parsed.transcript, e.transcript) << e.text;
}

TEST(ParseEquivPosition, WorkedExamples) {
  const Example examples[] = {
      {"-x+1/2, y, -z", accepted, {{{{-1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, -1, 0}}}}, ""},
      {"x-y, x, z+1/6", accepted, {{{{1, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 1.0f / 6.0f}}}}, ""},
      {"1/2-x, 2y, 1/2x", accepted, {{{{-1, 0, 0, 0.5f}, {0, 2, 0, 0}, {0.5f, 0, 0, 0}}}}, ""},
      {"x, y, z", accepted, {}, ""},
      {"x, y, z; -x, -y, -z", accepted, {inversion}, ""},
      {"x, y,", accepted, {}, ""},  // the incomplete operator is dropped silently
      // Out of sequence: the slot stays counted as far as it was parsed.
      {"x, y", abandoned, {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}}}, fatal},
      {"x y z", abandoned, {{{{1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}}, fatal},
      {"x:y:z", accepted, {}, "Wrong equivalent position delimiter: :\nWrong equivalent position delimiter: :\n"},
  };
  for (const auto& e : examples) check(e);
}

TEST(ParseEquivPosition, TermsSignsAndTranslations) {
  const Example examples[] = {
      {"x+x, y, z+1/2", accepted, {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0.5f}}}}, ""},  // a later term replaces
      {"1/2+x+1/4, y, z", accepted, {{{{1, 0, 0, 0.25f}, {0, 1, 0, 0}, {0, 0, 1, 0}}}}, ""},
      {"x/2, y, z", accepted, {{{{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 0, 1, 0}}}}, ""},        // no number before the bar
      {"+-x, -+y, --z", accepted, {{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}}}, ""},  // a second sign is ignored
      {"x+1/2, y+1/2, z", accepted, {{{{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}}}}, ""},  // not the identity
      {"-1/2-x, -0.25+y, .5-2.5z", accepted, {{{{-1, 0, 0, -0.5f}, {0, 1, 0, -0.25f}, {0, 0, -2.5f, 0.5f}}}}, ""},
      {"1/2-1/4x, 3/4y, -z", accepted, {{{{-0.25f, 0, 0, 0.5f}, {0, 0.75f, 0, 0}, {0, 0, -1, 0}}}}, ""},
      {"2/3+x-y, x, z", accepted, {{{{1, -1, 0, 2.0f / 3.0f}, {1, 0, 0, 0}, {0, 0, 1, 0}}}}, ""},
      {"x+12345678901234567890.5, y, z",
       accepted,
       {{{{1, 0, 0, 12345678901234567890.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}}}},
       ""},                             // read whole
      {"x+., y, z", accepted, {}, ""},  // a lone point is zero: the identity
      {"", accepted, {}, ""},
      {"      ", accepted, {}, ""},
      {"-X,-Y,-Z", accepted, {inversion}, ""},
      {"-x,-y,-z;", accepted, {inversion}, ""},
      {"-x,-y,-z;x,y", abandoned, {inversion, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}}}, fatal},
      {"x,y;z", abandoned, {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}}}, fatal},   // a semicolon ends row 2
      {"x,y,z,", abandoned, {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}}, fatal},  // a comma ends row 3
      // Any delimiter but a semicolon after row 3 is out of sequence, a wrong one included.
      {"-x,-y,-z!", abandoned, {inversion}, "Wrong equivalent position delimiter: !\n" + fatal},
      {"-x!-y,-z", accepted, {inversion}, "Wrong equivalent position delimiter: !\n"},
  };
  for (const auto& e : examples) check(e);
}

TEST(ParseEquivPosition, NonzeroNumeratorOverZeroIsMalformed) {
  for (const char* text : {"x+1/0, y, z", "x+1/, y, z", "1/0x, y, z", "1/.x, y, z", "x, 1/0-y, z", "x, y, z+1/0.0"}) {
    const ParsedList parsed = parse_list({text});
    EXPECT_FALSE(parsed.accepted) << text;
    EXPECT_EQ(parsed.transcript, fatal) << text;
  }
  // A zero numerator is no numerator: 0/0 is a translation of 0.
  EXPECT_TRUE(parse_list({"x+0/0, y, z"}).accepted);
}

TEST(ParseEquivPosition, UpperCasesTheTextInPlaceAndReadsOnly66Characters) {
  text::FixedText<operator_text_length> field("-x, y+1/2, -z+1/2");
  OperatorTable operators;
  test_support::ScriptedConsole console;
  OperatorParser parser(console);
  EXPECT_TRUE(parser.parse(field, operators));
  EXPECT_EQ(field.trimmed(), "-X, Y+1/2, -Z+1/2");

  // Beyond the 66th character the text is not read: here it would make the list out of sequence.
  std::string longer = "-x,-y,-z";
  longer.resize(operator_text_length, ' ');
  longer += "; x, y";
  OperatorTable fresh;
  EXPECT_TRUE(parser.parse(longer, fresh));
  EXPECT_EQ(added_operators(fresh), Ops{inversion});
}

TEST(ParseEquivPosition, TheTableHolds192Operators) {
  // 191 operators besides the identity fill the table; the identity itself needs no slot.
  std::vector<std::string> texts;
  for (int n = 1; n <= 191; ++n) texts.push_back("x+" + std::to_string(n) + ", y, z");
  texts.push_back("x, y, z");
  ParsedList full = parse_list(texts);
  EXPECT_TRUE(full.accepted);
  EXPECT_EQ(full.operators.operator_count, 192u);
  EXPECT_EQ(full.operators.slots[191].op[0][3], 191.0f);

  texts.push_back("-x, -y, -z");
  const ParsedList over = parse_list(texts);
  EXPECT_FALSE(over.accepted);
  EXPECT_EQ(over.transcript, "More than 192 equivalent positions\n");
  EXPECT_EQ(over.operators.operator_count, 192u);
}

TEST(SplitCardItems, KeywordThenWordsAndLoneCommas) {
  const Card card = make_card("  -x+1/2 ,, y,z");
  const CardItems items = split_card_items(card);
  // "SYMM", "-X+1/2", "," and "," (length 0 each), "Y" (its comma passed over), "Z"
  ASSERT_EQ(items.count, 6);
  EXPECT_EQ(items.starts[0], 2);
  EXPECT_EQ(items.lengths[0], 4);
  EXPECT_EQ(items.starts[1], 10);
  EXPECT_EQ(items.lengths[1], 6);
  EXPECT_EQ(items.starts[2], 17);
  EXPECT_EQ(items.lengths[2], 0);
  EXPECT_EQ(items.starts[3], 18);
  EXPECT_EQ(items.lengths[3], 0);
  EXPECT_EQ(items.starts[4], 20);
  EXPECT_EQ(items.lengths[4], 1);
  EXPECT_EQ(items.starts[5], 22);

  EXPECT_EQ(split_card_items(make_card(std::string(30, 'x'))).lengths[1], 20);  // lengths stop at 20
  std::string many;
  for (int i = 0; i < 30; ++i) many += "x ";
  EXPECT_EQ(split_card_items(make_card(many)).count, 20);
  EXPECT_EQ(split_card_items(make_card("")).count, 1);
}

TEST(ParseOperatorRow, LeavesThePositionOnTheDelimiter) {
  const Card card = make_card("X-1/4, ;");  // the card holds the upper-cased text
  test_support::ScriptedConsole console;
  OperatorParser parser(console);
  int position = card_text_start - 1;
  ParsedRow parsed = parser.parse_row(card, position);
  EXPECT_TRUE(parsed.well_formed);
  EXPECT_EQ(position, card_text_start + 5);
  EXPECT_EQ(parsed.row, (std::array<float, 4>{1, 0, 0, -0.25f}));
  EXPECT_FALSE(parsed.ended_by_semicolon);
  EXPECT_FALSE(parsed.empty);
  parsed = parser.parse_row(card, position);
  EXPECT_TRUE(parsed.well_formed);
  EXPECT_EQ(position, card_text_start + 7);
  EXPECT_EQ(parsed.row, (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(parsed.ended_by_semicolon);
  EXPECT_FALSE(parsed.empty);  // the delimiter itself is not a blank
  parsed = parser.parse_row(card, position);
  EXPECT_TRUE(parsed.well_formed);
  EXPECT_EQ(position, card_last_scanned + 1);
  EXPECT_TRUE(parsed.ended_by_semicolon);
  EXPECT_TRUE(parsed.empty);
}

TEST(ParseOperatorRow, ANonzeroNumeratorOverZeroIsMalformed) {
  const Card card = make_card("1/0+X,Y,Z");
  test_support::ScriptedConsole console;
  OperatorParser parser(console);
  int position = card_text_start - 1;
  const ParsedRow parsed = parser.parse_row(card, position);
  EXPECT_FALSE(parsed.well_formed);
  EXPECT_FALSE(parsed.empty);
  EXPECT_EQ(console.transcript(), "");
}

// The digit buffer is never cleared, so a diagnostic echoes the tail of earlier, longer numbers.
TEST(ParseEquivPosition, DiagnosticEchoesTheDigitBuffer) {
  ParserRun run;  // one parser for the whole run, as the conversion run holds it
  // A text of 66 digits fills the buffer from position 2 to 67 (and is itself out of sequence).
  EXPECT_FALSE(parse_list({std::string(66, '0')}, run).accepted);
  EXPECT_EQ(run.parser.digits().line().substr(1, 66), std::string(66, '0'));

  const ParsedList parsed = parse_list({"x+1.2.3, y, z"}, run);
  EXPECT_TRUE(parsed.accepted);
  EXPECT_EQ(parsed.transcript,
            "I can't read field starting at character   1 in this  line:\n"
            "1.2.3" +
                std::string(61, '0') + std::string(6, ' ') + "\n" + std::string(72, ' ') + "\n");
  EXPECT_EQ(parsed.operators.operator_count, 1u);  // the unread number counts as 0: the identity

  const ParsedList points = parse_list({"x+.., y, z"}, run);
  EXPECT_EQ(points.transcript,
            "I can't read field starting at character   1 in this  line:\n"
            "..2.3" +
                std::string(61, '0') + std::string(6, ' ') + "\n" + std::string(72, ' ') + "\n");

  // A parser of its own starts with a blank buffer.
  EXPECT_EQ(parse_list({"x+1.2.3, y, z"}).transcript,
            "I can't read field starting at character   1 in this  line:\n"
            "1.2.3" +
                std::string(67, ' ') + "\n" + std::string(72, ' ') + "\n");
}

// The parser object alone: each call appends to the table it is given, writes to the sink it was
// made with, and keeps its digit buffer from call to call.
TEST(OperatorParser, OneParserForTheWholeRun) {
  test_support::ScriptedConsole console;
  OperatorParser parser(console);
  const std::string unreadable_heading = "I can't read field starting at character   1 in this  line:\n";
  const struct {
    const char* text;
    bool accepted;
    Ops added;
    std::string transcript;
    const char* buffer_start;  // the digit buffer's first characters after the call, from position 2
  } calls[] = {
      {"-x, y+1/2, -z+1/2", accepted, {{{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0.5f}}}}, "", "2"},
      {"x+1234.5, y, z", accepted, {{{{1, 0, 0, 1234.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}}}}, "", "1234.5"},
      // The unread number counts as 0, and the echo shows the tail of the longer number before it.
      {"x+1.2.3, y, z",
       accepted,
       {},
       unreadable_heading + "1.2.35" + std::string(66, ' ') + "\n" + std::string(72, ' ') + "\n",
       "1.2.35"},
      {"x, y, z+1/3", accepted, {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1.0f / 3.0f}}}}, "", "3.2.35"},
  };
  for (const auto& c : calls) {
    console.clear();
    OperatorTable table;
    text::FixedText<operator_text_length> field(c.text);
    EXPECT_EQ(parser.parse(field, table), c.accepted) << c.text;
    EXPECT_EQ(added_operators(table), c.added) << c.text;
    EXPECT_EQ(console.transcript(), c.transcript) << c.text;
    const std::string_view start = c.buffer_start;
    EXPECT_EQ(parser.digits().line().substr(1, start.size()), start) << c.text;
  }
}

}  // namespace

}  // namespace symmetry
