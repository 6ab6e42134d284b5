// The tokenizer: kinds, quoted strings, text fields, comments, keywords and the record width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cifreader/reader_fixture.h"

namespace {

constexpr int width = reader_limits::record_width;

/// Every token of the file as "kind:text", up to the first "fini".
std::vector<std::string> tokens_of(std::string_view file) {
  ReaderFixture f;
  f.open(file);
  f.state().block_end_line = f.state().line_count;
  f.state().value_end_line = f.state().line_count;
  std::vector<std::string> tokens;
  for (int guard = 0; guard < 100; ++guard) {
    f.next_token();
    if (f.kind() == "fini") break;
    tokens.push_back(f.kind() + ":" + (f.kind() == "text" ? std::string() : f.token()));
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
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(tokens_of(crlf), tokens_of(lf));
  EXPECT_EQ(tokens_of(lf).back(), "numb:1");
}

TEST(Tokenizer, ColumnEndsAfterTheWordOrOnTheClosingQuote) {
  ReaderFixture f;
  f.open("ab 'cd' e\n");
  f.state().block_end_line = 1;
  f.state().value_end_line = 1;
  f.next_token();
  EXPECT_EQ(f.state().column, 3);  // the blank after "ab"
  f.next_token();
  EXPECT_EQ(f.state().column, 7);  // the closing quote
  EXPECT_EQ(f.state().token_start_column, 4);
  f.next_token();
  EXPECT_EQ(f.state().column, 10);  // past the line's end: one past the word
  f.next_token();
  EXPECT_EQ(f.kind(), "fini");
}

TEST(Tokenizer, RecordWidthBounds) {
  ReaderFixture f;
  f.open(std::string(width, 'w') + "\n;\nnext\n");
  f.state().block_end_line = 3;
  f.state().value_end_line = 3;
  f.next_token();
  EXPECT_EQ(f.kind(), "char");
  EXPECT_EQ(f.state().token_length, width);
  EXPECT_EQ(f.state().column, width + 1);
  f.next_token();  // a word that fills the record, then a text field on the next line
  EXPECT_EQ(f.kind(), "text");
  EXPECT_EQ(f.state().token_length, width);
  EXPECT_EQ(f.state().column, width + 1);
  EXPECT_EQ(f.state().current_line, 2);
  // The text field's token leaves token_text alone.
  EXPECT_EQ(f.state().token_text[0], 'w');
}

TEST(Tokenizer, AfterTheLastLineEveryCallIsFini) {
  ReaderFixture f;
  f.open("last 'x'\n# a comment on the last line\n");
  f.state().block_end_line = 2;
  f.state().value_end_line = 2;
  f.next_token();
  f.next_token();
  EXPECT_EQ(f.token(), "x");
  for (int i = 0; i < 3; ++i) {
    f.next_token();
    EXPECT_EQ(f.kind(), "fini");
    EXPECT_EQ(f.token(), "x");  // token_text and token_length unchanged
  }
  EXPECT_EQ(f.state().current_line, 5);  // each call advances it again
  EXPECT_EQ(f.state().buffered_line, 2);
}

TEST(Tokenizer, UnclosedQuotesAreFatal) {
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
    ReaderFixture f;
    f.open(c.line);
    f.state().block_end_line = f.state().line_count;
    f.state().value_end_line = f.state().line_count;
    const std::string transcript = f.fatal([&] {
      for (int i = 0; i < 10; ++i) f.next_token();
    });
    EXPECT_EQ(transcript, "PELMAR error in  test.cif  data_    line    " + std::to_string(c.current_line) +
                              "\nQuoted string not closed\n")
        << c.line.substr(0, 20);
  }
}

}  // namespace
