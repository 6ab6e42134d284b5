// Token kinds as words, the search for a text field's closing line, and plain words counted
// sixteen bytes at a time.
#include "cifreader/tokenizer.h"

#include "cifreader/byte_scan.h"

namespace cifreader {

std::string_view kind_text(TokenKind kind) {
  switch (kind) {
    case TokenKind::name:
      return "name";
    case TokenKind::numb:
      return "numb";
    case TokenKind::char_:
      return "char";
    case TokenKind::text:
      return "text";
    case TokenKind::data:
      return "data";
    case TokenKind::loop:
      return "loop";
    case TokenKind::fini:
      return "fini";
    case TokenKind::null:
      return "null";
    case TokenKind::save:
      return "save";
    case TokenKind::triple:
      return "char";  // a quoted string, as one in single quotes
    case TokenKind::list:
      return "list";
    case TokenKind::table:
      return "tabl";
    case TokenKind::reserved:
      return "rsvd";
    case TokenKind::unset:
      break;
  }
  return "    ";
}

bool pass_text_field(TextCursor& cursor) {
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

int skip_plain_stretch(TextCursor& cursor, char& last_first_char) {
  if (cursor.before_line) return 0;
  const PlainStretch found = scan_plain_stretch(cursor.at, cursor.end);
  int words = found.words;
  if (words == 0) return 0;
  if (!found.ends_blank) {
    // The last word may go on beyond the stretch: it is read again by the token after.
    --words;
    if (words == 0) return 0;
    cursor.at = found.last_start;
    cursor.before_line = false;
    last_first_char = *found.previous_start;
    cursor.line += found.lines;
  } else {
    // The stretch ends after a blank or a line end: a line end leaves the next line to be entered.
    cursor.at = found.stop;
    cursor.before_line = found.stop[-1] == '\n';
    last_first_char = *found.last_start;
    cursor.line += found.lines - (cursor.before_line ? 1 : 0);
  }
  return words;
}

}  // namespace cifreader
