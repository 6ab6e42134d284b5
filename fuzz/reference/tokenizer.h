// Kept from the reader before the byte scan, to compare the new one with. The CIF lexical rules: blanks and tabs, comments, quoted strings, text fields, names and keywords.
#pragma once

#include <cstdint>
#include <string_view>

#include "reference/line_cursor.h"
#include "dialogue/records/fixed_text.h"
#include "reference/line_store.h"

namespace reference {

/// What a token, or a value delivered by item access, is.
enum class TokenKind : std::uint8_t {
  unset,  // no value recorded yet
  name,   // a data name, starting with "_"
  numb,   // a word whose first character could begin a number
  char_,  // any other word, and every quoted string ("char" is the word)
  text,   // a text field starts: a line beginning with ";"
  data,   // a word beginning "data_"
  loop,   // a word beginning "loop_"
  fini,   // no line is left
  null,   // item access: no value ("?", ".", an absent name)
};

/// The kind as the dictionary and its warnings write it: "numb", "char", ...; four blanks for unset.
std::string_view kind_text(TokenKind kind);

/// The last token cut. Only the first `length` characters of `text` belong to it; the rest keeps
/// what earlier tokens left there.
struct Token {
  TokenKind kind = TokenKind::unset;
  FixedText<LineStore::record_width> text;
  int length = 0;
  /// Column of the token's first character (the opening quote of a quoted string).
  int start_column = 0;
};

/// Cuts the next token out of the lines after `cursor.column` into `token`. A text field start
/// leaves `token.text` alone and sets the length to the record width; "fini" leaves text and
/// length alone. False when a quoted string is not closed on its line (the token is then unusable).
bool next_token_(LineCursor& cursor, Token& token);

}  // namespace reference
