// The tokenizer: kinds, quoted strings, text fields, comments, keywords and the record width.
#include "cifreader/tokenizer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cifreader/source_text.h"
#include "support/text_lines.h"

namespace cifreader {

namespace {

constexpr int width = record_width;

/// A text loaded as a file is, read by the tokenizer from its first line on.
struct Tokens {
  SourceText source;
  TextCursor cursor;
  Token token;

  explicit Tokens(std::string_view file) {
    source.load(platform::FileBytes(std::string(file)));
    cursor.end = source.text().data() + source.text().size();
    cursor.at = source.text().data();
    cursor.before_line = true;  // line 1 is entered by the first request
  }
  /// The next token; false when a quoted string is not closed.
  bool next() { return scan_token(cursor, token); }
  std::string kind() const { return std::string(kind_text(token.kind)); }
  std::string text() const { return std::string(token.text); }
  /// Column of the next character to examine on the cursor's line.
  int column() const {
    const char* line_start = cursor.at;
    while (line_start > source.text().data() && line_start[-1] != '\n') --line_start;
    return static_cast<int>(cursor.at - line_start) + 1;
  }
};

/// Every token of the file as "kind:text", up to the first "fini"; a text field's lines are
/// passed over as the block scan passes them.
std::vector<std::string> tokens_of(std::string_view file) {
  Tokens t(file);
  std::vector<std::string> tokens;
  for (int guard = 0; guard < 100 && t.next() && t.token.kind != TokenKind::fini; ++guard) {
    tokens.push_back(t.kind() + ":" + t.text());
    if (t.token.kind == TokenKind::text && !pass_text_field(t.cursor)) break;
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
      // Keywords are case-sensitive and need their own first five characters; quoted, they are values.
      {"loop_ data_block1 Loop_ DATA_block1 'data_x' \"loop_y\" data loop_x data_",
       {"loop:loop_", "data:data_block1", "char:Loop_", "char:DATA_block1", "char:data_x", "char:loop_y", "char:data",
        "loop:loop_x", "data:data_"}},
      {"'' \"\" 'a \"b\" c' \"it's\"", {"char:", "char:", "char:a \"b\" c", "char:it's"}},
      // A quote followed by anything but white space belongs to the string (author names in real files).
      {"'O'Connor, B. H.' 'a'b'\t'c''", {"char:O'Connor, B. H.", "char:a'b", "char:c'"}},
      {"'x'y z'", {"char:x'y z"}},
      {"\t_a\t1\t\t2 \t", {"name:_a", "numb:1", "numb:2"}},
      // "#" starts a comment only where a token would start.
      {"# comment\n_a 1 # trailing words\n_b#x 'c#d' e#", {"name:_a", "numb:1", "name:_b#x", "char:c#d", "char:e#"}},
      // ";" is a text field only in column 1 of a line the tokenizer enters; scanning goes on after
      // the closing ";".
      {" ;x\n;opening\n text line\n;after\n", {"char:;x", "text:", "char:after"}},
      {"word\n;\n", {"char:word", "text:"}},
      {"\n\n   \n_last", {"name:_last"}},
      {"", {}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokens_of(c.file), c.tokens) << c.file;
}

TEST(Tokenizer, TokensAtTheEndOfTheTextAndOfCrLfLines) {
  const std::vector<TokenCase> cases = {
      {"_a word", {"name:_a", "char:word"}},        // a word that ends with the text
      {"_a 'quoted'", {"name:_a", "char:quoted"}},  // a quote that ends the text closes the string
      {"_a 'it's'\r\n_b\t1\r\n", {"name:_a", "char:it's", "name:_b", "numb:1"}},
      {"_a x\ry\r\n", {"name:_a", "char:x", "char:y"}},  // a lone "\r" ends a line
      {"_a x\r", {"name:_a", "char:x"}},                 // ... also the last one
      {"_t\r;\rbody\r;\r_u\r\r\n1", {"name:_t", "text:", "name:_u", "numb:1"}},
      {"_t\r\n;\r\ntext\r\n;\r\n", {"name:_t", "text:"}},
      {"_t\n;\n;", {"name:_t", "text:"}},  // a closing ";" on the last line, without a line end
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokens_of(c.file), c.tokens) << c.file;
}

TEST(Tokenizer, LoneCarriageReturnsEndLinesLikeLf) {
  // Tokens and their line numbers are those of the same text with "\n" line ends.
  const std::string lf = "data_a\n_b 'x y'\n;\ntext\n;\n_c 1\n\n# note\nloop_ _d 1 2\n3 4\n'last'";
  std::string cr = lf;
  for (char& c : cr) c = c == '\n' ? '\r' : c;
  Tokens a(lf);
  Tokens b(cr);
  for (int guard = 0; guard < 40; ++guard) {
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    ASSERT_EQ(b.kind() + ":" + b.text(), a.kind() + ":" + a.text());
    ASSERT_EQ(b.cursor.line, a.cursor.line) << a.text();
    if (a.token.kind == TokenKind::fini) break;
    if (a.token.kind == TokenKind::text) {
      ASSERT_TRUE(pass_text_field(a.cursor) && pass_text_field(b.cursor));
    }
  }
}

TEST(Tokenizer, CrLfLineEndsReadLikeLf) {
  const std::string lf = "data_a\n_b 'x y'\n;\ntext\n;\n_c 1\n# note\n'last'";
  EXPECT_EQ(tokens_of(test_support::with_crlf(lf)), tokens_of(lf));
  EXPECT_EQ(tokens_of(lf).back(), "char:last");
}

TEST(Tokenizer, ColumnEndsAfterTheWordOrOnTheClosingQuote) {
  Tokens t("ab 'cd' e\n");
  t.next();
  EXPECT_EQ(t.column(), 3);  // the blank after "ab"
  t.next();
  EXPECT_EQ(t.column(), 8);  // after the closing quote
  EXPECT_EQ(*t.token.start, '\'');
  t.next();
  EXPECT_EQ(t.column(), 10);  // the line's end
  t.next();
  EXPECT_EQ(t.token.kind, TokenKind::fini);
}

TEST(Tokenizer, RecordWidthBounds) {
  Tokens t(std::string(width, 'w') + "\n;\nnext\n");
  t.next();
  EXPECT_EQ(t.token.kind, TokenKind::char_);
  EXPECT_EQ(t.token.length, width);
  t.next();  // a word that fills the record, then a text field on the next line
  EXPECT_EQ(t.token.kind, TokenKind::text);
  EXPECT_EQ(t.token.length, width);
  EXPECT_EQ(t.cursor.line, 2);
}

TEST(Tokenizer, AfterTheLastLineEveryCallIsFiniAndCountsALine) {
  for (const char* file : {"last 'x'\n# a comment on the last line\n", "last 'x'\n# a comment on the last line"}) {
    Tokens t(file);
    t.next();
    t.next();
    EXPECT_EQ(t.text(), "x");
    for (int i = 0; i < 3; ++i) {
      t.next();
      EXPECT_EQ(t.token.kind, TokenKind::fini);
      EXPECT_EQ(t.cursor.line, 3 + i) << file;  // the line after the last, then one more each call
    }
  }
  Tokens empty("");
  empty.next();
  EXPECT_EQ(empty.token.kind, TokenKind::fini);
  EXPECT_EQ(empty.cursor.line, 1);
}

TEST(Tokenizer, UnclosedQuotesAreRefusedOnTheirLine) {
  struct Case {
    std::string line;
    int line_number;
  };
  const std::vector<Case> cases = {
      {"_a 'open", 1},
      {"_a 'a'b", 1},  // the only later quote is followed by a letter
      {"ok\n_a \"x'", 2},
      {"_a '", 1},                              // a quote at the end of the line
      {std::string(width - 2, 'w') + " '", 1},  // a quote opening in the last column of the record
      {"_a 'x\ny'", 1},                         // a quoted string does not go on to the next line
  };
  for (const Case& c : cases) {
    Tokens t(c.line);
    bool closed = true;
    for (int i = 0; i < 10 && closed && t.token.kind != TokenKind::fini; ++i) closed = t.next();
    EXPECT_FALSE(closed) << c.line.substr(0, 20);
    EXPECT_EQ(t.cursor.line, c.line_number) << c.line.substr(0, 20);
  }
}

TEST(PlainWords, CountedSixteenBytesAtATimeAsOneByOne) {
  // Texts of plain words in every alignment to the 16-byte stretches, with the tokens that end a
  // run: the count, the cursor and the last first character must be those of next_plain_word.
  const std::vector<std::string> pieces = {"1",
                                           "-2.5",
                                           "0.12345(6)",
                                           "abc\x01"
                                           "d",
                                           "x\ry",
                                           " ",
                                           "  ",
                                           "\t",
                                           "\n",
                                           "\r\n",
                                           "\n;field\n;",
                                           "_name",
                                           "'q u'",
                                           "# note\n",
                                           "data_x",
                                           "loop_",
                                           "dat",
                                           "a_b"};
  std::uint32_t state = 1;
  for (int text = 0; text < 3000; ++text) {
    std::string file;
    const int length = 1 + text % 40;
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t pick = (state >> 16) % 100;
      // Mostly words and blanks, now and then a token that ends the run.
      file += pieces[pick < 80 ? pick % 10 : 10 + pick % 8];
      if (pick < 70) file += ' ';
    }
    for (const std::size_t offset : {std::size_t{0}, std::size_t{3}}) {
      Tokens fast(std::string(offset, ' ') + file);
      Tokens slow(std::string(offset, ' ') + file);
      fast.next();  // enter line 1 by a first token, as the block scan would have
      slow.next();
      char fast_char = '?';
      char slow_char = '?';
      const int counted = skip_plain_words(fast.cursor, fast_char);
      int expected = 0;
      std::string_view word;
      while (next_plain_word(slow.cursor, word)) {
        slow_char = word[0];
        ++expected;
      }
      ASSERT_EQ(counted, expected) << file;
      EXPECT_EQ(fast.cursor.at, fast.source.text().data() + (slow.cursor.at - slow.source.text().data())) << file;
      EXPECT_EQ(fast.cursor.line, slow.cursor.line) << file;
      EXPECT_EQ(fast.cursor.before_line, slow.cursor.before_line) << file;
      if (expected > 0) {
        EXPECT_EQ(fast_char, slow_char) << file;
      }
    }
  }
}

TEST(SkipTextField, ClosingLineOrTheLineAfterTheLast) {
  struct Case {
    const char* file;
    bool closed;
    int line;  // of the closing line; without one, the line looked for after the last
  };
  const std::vector<Case> cases = {
      {";a\nb;\n;c", true, 3},  // a ";" within a line does not close
      {";\r\nx\r\n;\r\n", true, 3}, {";\nx\n", false, 3}, {";\nx", false, 3}, {";", false, 2},
  };
  for (const Case& c : cases) {
    Tokens t(c.file);
    t.next();
    ASSERT_EQ(t.token.kind, TokenKind::text) << c.file;
    EXPECT_EQ(pass_text_field(t.cursor), c.closed) << c.file;
    EXPECT_EQ(t.cursor.line, c.line) << c.file;
  }
}

TEST(SourceText, LongLinesAreCutToTheRecordWidthInPlace) {
  struct Case {
    std::string file;
    std::string kept;
    std::vector<int> cut;
  };
  const std::string x2048(width, 'x');
  const std::vector<Case> cases = {
      {"a\r\nbb\n\nlast\r", "a\r\nbb\n\nlast\n", {}},  // a lone "\r" becomes the "\n" it stands for
      {"\r\r\n\r", "\n\r\n\n", {}},
      {"\xEF\xBB\xBF"
       "data_a\n\xEF\xBB\xBF",
       "data_a\n\xEF\xBB\xBF",
       {}},  // a byte-order mark only at the start
      {"\xEF\xBB", "\xEF\xBB", {}},
      {std::string(3000, 'x') + "\n" + x2048 + "\r\nz", x2048 + "\n" + x2048 + "\r\nz", {1}},
      {x2048 + "y\r\n" + x2048 + "\r\n", x2048 + "\n" + x2048 + "\r\n", {1}},  // 2049 before the "\r\n"
      {x2048 + "\r" + x2048 + "y\r", x2048 + "\n" + x2048 + "\n", {2}},        // lone "\r" line ends
      {"\xEF\xBB\xBF" + x2048 + "y", x2048, {1}},    // the mark takes no room of the first line
      {"a\n" + x2048 + "tail", "a\n" + x2048, {2}},  // the last line, without a line end
  };
  for (const Case& c : cases) {
    SourceText source;
    source.load(platform::FileBytes(std::string(c.file)));
    EXPECT_EQ(std::string(source.text()), c.kept) << c.file.substr(0, 20);
    EXPECT_EQ(source.cut_lines(), c.cut) << c.file.substr(0, 20);
  }
}

TEST(SourceText, LineEndsAreCountedWhereverTheyStand) {
  std::string text;
  std::size_t expected = 0;
  for (int i = 0; i < 5000; ++i) {
    text += i % 7 == 0 ? "\n" : "ab\ncd\r\n;";  // runs of all lengths, longer than a 255-word sum
    expected += i % 7 == 0 ? 1 : 2;
  }
  EXPECT_EQ(count_line_ends(text.data(), text.data() + text.size()), expected);
  for (std::size_t from = 0; from < 9; ++from) {
    const std::string_view part(text.data() + from, 17);
    std::size_t newlines = 0;
    for (const char c : part) newlines += c == '\n' ? 1 : 0;
    EXPECT_EQ(count_line_ends(part.data(), part.data() + part.size()), newlines) << from;
  }
}

}  // namespace

}  // namespace cifreader
