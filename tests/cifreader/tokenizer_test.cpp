// The tokenizer: kinds, quoted strings, text fields, comments, keywords and the record width.
#include "cifreader/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_lines.h"

namespace {

constexpr int width = platform::LineStore::record_width;

/// A file loaded into a line store, read by the tokenizer from its first line to its last.
struct Tokens {
  platform::LineStore store;
  LineCursor cursor;
  Token token;

  explicit Tokens(std::string_view file) {
    store.load(std::string(file));
    cursor.store = &store;
    cursor.line_count = store.line_count();
    cursor.fence = store.line_count();
    cursor.column = width;  // the first request fetches line 1
  }
  /// The next token; false when a quoted string is not closed.
  bool next() { return next_token_(cursor, token); }
  std::string kind() const { return std::string(kind_text(token.kind)); }
  std::string text() const { return std::string(token.text.data(), static_cast<std::size_t>(token.length)); }
};

/// Every token of the file as "kind:text", up to the first "fini".
std::vector<std::string> tokens_of(std::string_view file) {
  Tokens t(file);
  std::vector<std::string> tokens;
  for (int guard = 0; guard < 100 && t.next() && t.token.kind != TokenKind::fini; ++guard) {
    tokens.push_back(t.kind() + ":" + (t.token.kind == TokenKind::text ? std::string() : t.text()));
  }
  return tokens;
}

struct TokenCase {
  const char* file;
  std::vector<std::string> tokens;
};

TEST(Tokenizer, KindsAndTexts) {
  const std::vector<TokenCase> cases = {
      {"_Cell_Length_a 5.43(2) word ? . -1 +x",
       {"name:_Cell_Length_a", "numb:5.43(2)", "char:word", "char:?", "numb:.", "numb:-1", "numb:+x"}},
      // Keywords are case-sensitive, need their own first five characters, and count when quoted too.
      {"loop_ data_block1 Loop_ DATA_block1 'data_x' \"loop_y\" data loop_x data_",
       {"loop:loop_", "data:data_block1", "char:Loop_", "char:DATA_block1", "data:data_x", "loop:loop_y", "char:data",
        "loop:loop_x", "data:data_"}},
      {"'' \"\" 'a \"b\" c' \"it's\"", {"char:", "char:", "char:a \"b\" c", "char:it's"}},
      // A quote followed by anything but white space belongs to the string (author names in real files).
      {"'O'Connor, B. H.' 'a'b'\t'c''", {"char:O'Connor, B. H.", "char:a'b", "char:c'"}},
      {"'x'y z'", {"char:x'y z"}},
      {"\t_a\t1\t\t2 \t", {"name:_a", "numb:1", "numb:2"}},
      // "#" starts a comment only where a token would start.
      {"# comment\n_a 1 # trailing words\n_b#x 'c#d' e#", {"name:_a", "numb:1", "name:_b#x", "char:c#d", "char:e#"}},
      // ";" is a text field only in column 1 of a freshly read line.
      {" ;x\n;opening\n text line\n;\n", {"char:;x", "text:", "char:text", "char:line", "text:"}},
      {"word\n;\n", {"char:word", "text:"}},
      {"\n\n   \n_last", {"name:_last"}},
      {"", {}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokens_of(c.file), c.tokens) << c.file;
}

TEST(Tokenizer, CrLfLineEndsReadLikeLf) {
  const std::string lf = "data_a\n_b 'x y'\n;\ntext\n;\n_c 1\n";
  EXPECT_EQ(tokens_of(test_support::with_crlf(lf)), tokens_of(lf));
  EXPECT_EQ(tokens_of(lf).back(), "numb:1");
}

TEST(Tokenizer, ColumnEndsAfterTheWordOrOnTheClosingQuote) {
  Tokens t("ab 'cd' e\n");
  t.next();
  EXPECT_EQ(t.cursor.column, 3);  // the blank after "ab"
  t.next();
  EXPECT_EQ(t.cursor.column, 7);  // the closing quote
  EXPECT_EQ(t.token.start_column, 4);
  t.next();
  EXPECT_EQ(t.cursor.column, 10);  // past the line's end: one past the word
  t.next();
  EXPECT_EQ(t.token.kind, TokenKind::fini);
}

TEST(Tokenizer, RecordWidthBounds) {
  Tokens t(std::string(width, 'w') + "\n;\nnext\n");
  t.next();
  EXPECT_EQ(t.token.kind, TokenKind::char_);
  EXPECT_EQ(t.token.length, width);
  EXPECT_EQ(t.cursor.column, width + 1);
  t.next();  // a word that fills the record, then a text field on the next line
  EXPECT_EQ(t.token.kind, TokenKind::text);
  EXPECT_EQ(t.token.length, width);
  EXPECT_EQ(t.cursor.column, width + 1);
  EXPECT_EQ(t.cursor.current_line, 2);
  // The text field's token leaves the token's text alone.
  EXPECT_EQ(t.token.text[0], 'w');
}

TEST(Tokenizer, AfterTheLastLineEveryCallIsFini) {
  Tokens t("last 'x'\n# a comment on the last line\n");
  t.next();
  t.next();
  EXPECT_EQ(t.text(), "x");
  for (int i = 0; i < 3; ++i) {
    t.next();
    EXPECT_EQ(t.token.kind, TokenKind::fini);
    EXPECT_EQ(t.text(), "x");  // text and length unchanged
  }
  EXPECT_EQ(t.cursor.current_line, 5);  // each call advances it again
  EXPECT_EQ(t.cursor.buffered_line, 2);
}

TEST(Tokenizer, UnclosedQuotesAreRefusedOnTheirLine) {
  struct Case {
    std::string line;
    int current_line;
  };
  const std::vector<Case> cases = {
      {"_a 'open", 1},
      {"_a 'a'b", 1},  // the only later quote is followed by a letter
      {"ok\n_a \"x'", 2},
      {"_a '", 1},                              // a quote at the end of the line
      {std::string(width - 2, 'w') + " '", 1},  // a quote opening in the last column of the record
  };
  for (const Case& c : cases) {
    Tokens t(c.line);
    bool closed = true;
    for (int i = 0; i < 10 && closed && t.token.kind != TokenKind::fini; ++i) closed = t.next();
    EXPECT_FALSE(closed) << c.line.substr(0, 20);
    EXPECT_EQ(t.cursor.current_line, c.current_line) << c.line.substr(0, 20);
  }
}

TEST(LineCursor, HeldLineKeepsItsColumnAndTheFenceReportsFini) {
  platform::LineStore store;
  store.load(std::string("one\ntwo\nthree\n"));
  LineCursor cursor;
  cursor.store = &store;
  cursor.line_count = store.line_count();
  cursor.fence = 2;
  cursor.current_line = 1;
  ASSERT_TRUE(fetch_line_(cursor));
  EXPECT_EQ(cursor.line_buffer, "two");
  EXPECT_EQ(cursor.column, 1);
  cursor.column = 3;
  cursor.current_line = 1;
  ASSERT_TRUE(fetch_line_(cursor));  // already held
  EXPECT_EQ(cursor.column, 3);
  // Beyond the fence: "fini", the previous line stays; each request advances current_line again.
  EXPECT_FALSE(fetch_line_(cursor));
  EXPECT_FALSE(fetch_line_(cursor));
  EXPECT_EQ(cursor.current_line, 4);
  EXPECT_EQ(cursor.line_buffer, "two");
  EXPECT_EQ(cursor.buffered_line, 2);
  EXPECT_EQ(cursor.column, 3);
  // Positions beyond the held line read as blanks.
  EXPECT_EQ(cursor.line_char(3), 'o');
  EXPECT_EQ(cursor.line_char(4), ' ');
  EXPECT_EQ(cursor.line_char(width), ' ');
}

}  // namespace
