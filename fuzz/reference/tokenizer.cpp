// Kept from the reader before the byte scan, to compare the new one with. The CIF lexical rules, eight bytes at a time where words are measured.
#include "reference/tokenizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "reference/byte_chunks.h"

namespace reference {

namespace {

using byte_chunks::every_byte;
using byte_chunks::zero_bytes;

constexpr int width = LineStore::record_width;

bool is_number_start(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

/// Copies `count` (0 to 7) bytes with at most two overlapping stores of the widest fitting size.
void copy_short(const char* from, int count, char* to) {
  if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + count - 2, from + count - 2, 2);
  } else if (count == 1) {
    *to = *from;
  }
}

/// Copies the word at `from` (up to a blank, a tab or `end`) to `to`; its length. Eight bytes are
/// examined at a time, and only the word's own characters are written.
int copy_word(const char* const from, const char* const end, char tab, char* const to) {
  const char* p = from;
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, p, 8);
      const std::uint64_t stops = zero_bytes(chunk ^ every_byte(' ')) | zero_bytes(chunk ^ every_byte(tab));
      if (stops != 0) {
        const int rest = std::countr_zero(stops) / 8;
        copy_short(p, rest, to + (p - from));
        return static_cast<int>(p - from) + rest;
      }
      std::memcpy(to + (p - from), &chunk, 8);
      p += 8;
    }
  }
  while (p != end && *p != ' ' && *p != tab) {
    to[p - from] = *p;
    ++p;
  }
  return static_cast<int>(p - from);
}

}  // namespace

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
    case TokenKind::unset:
      break;
  }
  return "    ";
}

bool next_token_(LineCursor& cursor, Token& token) {
  constexpr char tab = '\t';
  int column = cursor.column + 1;
  for (;;) {
    // Skip blanks and tabs; the positions beyond the stored line are blanks up to the record width.
    const int stored = static_cast<int>(cursor.line_buffer.size());
    while (column <= stored && (cursor.line_buffer[static_cast<std::size_t>(column - 1)] == ' ' ||
                                cursor.line_buffer[static_cast<std::size_t>(column - 1)] == tab)) {
      ++column;
    }
    if (column <= stored) {
      if (cursor.line_buffer[static_cast<std::size_t>(column - 1)] != '#') break;
      // A comment: the rest of the line is ignored.
    }
    // New line.
    cursor.column = width + 1;
    const bool delivered = fetch_line_(cursor);
    token.kind = TokenKind::fini;
    if (!delivered) return true;
    if (cursor.line_char(1) == ';') {
      // A text field begins; its lines are read by the callers themselves.
      token.kind = TokenKind::text;
      cursor.column = width + 1;
      token.length = width;
      token.start_column = 1;
      return true;
    }
    column = 1;
    cursor.column = 1;
  }

  const std::string_view line = cursor.line_buffer;
  const int stored = static_cast<int>(line.size());
  const char c = line[static_cast<std::size_t>(column - 1)];
  token.start_column = column;
  if (c == '\'' || c == '"') {
    // A quoted string ends at the first later quote of its kind that a blank, a tab or the end of the
    // record follows, so that names such as 'O'Connor, B. H.' stay one value.
    token.kind = TokenKind::char_;
    const int first = column + 1;
    int end = 0;
    for (int e = first; e <= stored; ++e) {
      if (line[static_cast<std::size_t>(e - 1)] != c) continue;
      const char after = cursor.line_char(e + 1);
      if (e == width || after == ' ' || after == tab) {
        end = e;
        break;
      }
    }
    if (end == 0) return false;
    token.length = end - first;
    std::memcpy(token.text.data(), line.data() + first - 1, static_cast<std::size_t>(token.length));
    cursor.column = end;
  } else {
    token.kind = c == '_' ? TokenKind::name : is_number_start(c) ? TokenKind::numb : TokenKind::char_;
    const int length = copy_word(line.data() + column - 1, line.data() + stored, tab, token.text.data());
    token.length = length;
    cursor.column = column + length;
  }

  // Keywords, case-sensitive, also when quoted.
  if (token.length >= 5 && token.text[4] == '_' && token.kind == TokenKind::char_) {
    const std::string_view head(token.text.data(), 4);
    if (head == "data") {
      token.kind = TokenKind::data;
    } else if (head == "loop") {
      token.kind = TokenKind::loop;
    }
  }
  return true;
}

}  // namespace reference
