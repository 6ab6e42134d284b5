// The CIF lexical rules: blanks and tabs, comments, quoted strings, text fields, names, keywords.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cifreader/byte_chunks.h"
#include "cifreader/cif_reader.h"

namespace {

using byte_chunks::every_byte;
using byte_chunks::zero_bytes;

constexpr std::string_view quote_not_closed_text = "Quoted string not closed";
constexpr int width = reader_limits::record_width;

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

void CifReader::next_token_() {
  reader_state& s = state_;
  const char tab = s.tab_char;
  int column = s.column + 1;
  for (;;) {
    // Skip blanks and tabs; the positions beyond the stored line are blanks up to the record width.
    const int stored = static_cast<int>(s.line_buffer.size());
    while (column <= stored && (s.line_buffer[static_cast<std::size_t>(column - 1)] == ' ' ||
                                s.line_buffer[static_cast<std::size_t>(column - 1)] == tab)) {
      ++column;
    }
    if (column <= stored) {
      if (s.line_buffer[static_cast<std::size_t>(column - 1)] != '#') break;
      // A comment: the rest of the line is ignored.
    }
    // New line.
    s.column = width + 1;
    const bool delivered = fetch_line_();
    s.token_kind = kind_fini;
    if (!delivered) return;
    if (s.line_char(1) == ';') {
      // A text field begins; its lines are read by the callers themselves.
      s.token_kind = kind_text;
      s.column = width + 1;
      s.token_length = width;
      s.token_start_column = 1;
      return;
    }
    column = 1;
    s.column = 1;
  }

  const std::string_view line = s.line_buffer;
  const int stored = static_cast<int>(line.size());
  const char c = line[static_cast<std::size_t>(column - 1)];
  s.token_start_column = column;
  if (c == '\'' || c == '"') {
    // A quoted string ends at the first later quote of its kind that a blank, a tab or the end of the
    // record follows, so that names such as 'O'Connor, B. H.' stay one value.
    s.token_kind = kind_char;
    const int first = column + 1;
    int end = 0;
    for (int e = first; e <= stored; ++e) {
      if (line[static_cast<std::size_t>(e - 1)] != c) continue;
      const char after = s.line_char(e + 1);
      if (e == width || after == ' ' || after == tab) {
        end = e;
        break;
      }
    }
    if (end == 0) reader_error_(quote_not_closed_text);
    s.token_length = end - first;
    std::memcpy(s.token_text.data(), line.data() + first - 1, static_cast<std::size_t>(s.token_length));
    s.column = end;
  } else {
    s.token_kind = c == '_' ? kind_name : is_number_start(c) ? kind_numb : kind_char;
    const int length = copy_word(line.data() + column - 1, line.data() + stored, tab, s.token_text.data());
    s.token_length = length;
    s.column = column + length;
  }

  // Keywords, case-sensitive, also when quoted.
  if (s.token_length >= 5 && s.token_text[4] == '_' && same_kind(s.token_kind, kind_char)) {
    const std::string_view head(s.token_text.data(), 4);
    if (head == "data") {
      s.token_kind = kind_data;
    } else if (head == "loop") {
      s.token_kind = kind_loop;
    }
  }
}
