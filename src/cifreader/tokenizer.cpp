// Token kinds as words, and the search for a text field's closing line.
#include "cifreader/tokenizer.h"

std::string_view kind_text(TokenKind kind) {
  switch (kind) {
    case TokenKind::name: return "name";
    case TokenKind::numb: return "numb";
    case TokenKind::char_: return "char";
    case TokenKind::text: return "text";
    case TokenKind::data: return "data";
    case TokenKind::loop: return "loop";
    case TokenKind::fini: return "fini";
    case TokenKind::null: return "null";
    case TokenKind::unset: break;
  }
  return "    ";
}

bool skip_text_field_(TextCursor& cursor) {
  const char* const opening = cursor.at;
  const char* const end = cursor.end;
  // The closing line is the first ";" that a line end stands right before; a ";" is rare in a
  // field, so they are looked for first and the lines between counted after.
  for (const char* p = opening + 1; p < end;) {
    const void* found = std::memchr(p, ';', static_cast<std::size_t>(end - p));
    if (found == nullptr) break;
    const char* const semicolon = static_cast<const char*>(found);
    if (semicolon[-1] == '\n') {
      cursor.line += static_cast<int>(count_line_ends(opening, semicolon));
      cursor.at = semicolon + 1;
      cursor.before_line = false;
      return true;
    }
    p = semicolon + 1;
  }
  // Every line after the opening one was looked at, and then one more.
  cursor.line += static_cast<int>(count_line_ends(opening, end)) + (end[-1] == '\n' ? 0 : 1);
  cursor.at = end;
  cursor.before_line = false;
  return false;
}
