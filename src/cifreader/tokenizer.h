// The CIF lexical rules, straight on the bytes of the text: blanks and tabs, comments, quoted
// strings, text fields, names, keywords, and the lines counted on the way.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cifreader/byte_chunks.h"
#include "cifreader/source_text.h"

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

/// Where the tokenizer stands in a text. Lines count from 1.
struct TextCursor {
  const char* end = nullptr;
  /// The next character to examine.
  const char* at = nullptr;
  /// The line `at` stands on; beyond the end, the line last looked for (each look counts one more).
  int line = 0;
  /// `at` is the start of line `line` + 1, not entered yet. Entering a line counts it, and a ";" in
  /// its first column opens a text field; a line entered any other way is read as it stands.
  bool before_line = false;
};

/// The last token cut.
struct Token {
  TokenKind kind = TokenKind::unset;
  /// The token's own characters (inside the quotes of a quoted string); empty for text and fini.
  std::string_view text;
  /// Its length as recorded: the record width for a text field.
  int length = 0;
  /// Where it starts: its first character, the opening quote, or the text field's ";".
  const char* start = nullptr;
};

namespace tokenizer_detail {

/// True when `p` (before `end`) ends the content of its line: "\n", or the "\r" of "\r\n".
inline bool at_line_end(const char* p, const char* end) {
  return *p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n');
}

inline bool blank_or_line_end(const char* p, const char* end) {
  return p >= end || *p == ' ' || *p == '\t' || at_line_end(p, end);
}

/// The first position from `p` that holds a blank, a tab or the line's end (or `end`). Eight bytes
/// are examined at a time; a lone "\r" belongs to the word.
inline const char* word_end(const char* p, const char* end) {
  using byte_chunks::every_byte;
  using byte_chunks::zero_bytes;
  for (;;) {
    if constexpr (std::endian::native == std::endian::little) {
      while (end - p >= 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, 8);
        const std::uint64_t stops = zero_bytes(chunk ^ every_byte(' ')) | zero_bytes(chunk ^ every_byte('\t')) |
                                    zero_bytes(chunk ^ every_byte('\n')) | zero_bytes(chunk ^ every_byte('\r'));
        if (stops != 0) {
          p += std::countr_zero(stops) / 8;
          break;
        }
        p += 8;
      }
    }
    while (p < end && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
    if (p < end && *p == '\r' && !(p + 1 < end && p[1] == '\n')) {
      ++p;  // a "\r" inside the line
      continue;
    }
    return p;
  }
}

inline bool is_number_start(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

}  // namespace tokenizer_detail

/// Cuts the next token after `cursor.at`. False when a quoted string is not closed on its line:
/// the cursor then stays on that line and the token is unusable.
inline bool next_token_(TextCursor& cursor, Token& token) {
  using tokenizer_detail::at_line_end;
  const char* const end = cursor.end;
  const char* p = cursor.at;
  for (;;) {
    if (cursor.before_line) {
      cursor.before_line = false;
      ++cursor.line;
      if (p >= end) {
        cursor.at = p;
        token.kind = TokenKind::fini;
        return true;
      }
      if (*p == ';') {
        // A text field begins; its lines are read by the callers themselves.
        cursor.at = p;
        token.kind = TokenKind::text;
        token.text = {};
        token.length = record_width;
        token.start = p;
        return true;
      }
    }
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && !at_line_end(p, end)) {
      if (*p != '#') break;
      // A comment: the rest of the line is passed over.
      const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
      p = newline != nullptr ? static_cast<const char*>(newline) : end;
    }
    if (p >= end) {
      // No line is left: each look for one counts one more.
      ++cursor.line;
      cursor.at = p;
      token.kind = TokenKind::fini;
      return true;
    }
    p += *p == '\r' ? 2 : 1;
    cursor.before_line = true;
  }

  const char c = *p;
  token.start = p;
  if (c == '\'' || c == '"') {
    // A quoted string ends at the first later quote of its kind that a blank, a tab or the line's
    // end follows, so that names such as 'O'Connor, B. H.' stay one value.
    const char* const first = p + 1;
    const char* e = first;
    for (;; ++e) {
      if (e >= end || at_line_end(e, end)) {
        cursor.at = p;
        return false;
      }
      if (*e == c && tokenizer_detail::blank_or_line_end(e + 1, end)) break;
    }
    token.kind = TokenKind::char_;
    token.text = std::string_view(first, static_cast<std::size_t>(e - first));
    cursor.at = e + 1;
  } else {
    token.kind = c == '_'                                ? TokenKind::name
                 : tokenizer_detail::is_number_start(c) ? TokenKind::numb
                                                         : TokenKind::char_;
    const char* const e = tokenizer_detail::word_end(p, end);
    token.text = std::string_view(p, static_cast<std::size_t>(e - p));
    cursor.at = e;
  }
  token.length = static_cast<int>(token.text.size());

  // Keywords, case-sensitive, also when quoted.
  if (token.length >= 5 && token.text[4] == '_' && token.kind == TokenKind::char_) {
    if (token.text.substr(0, 4) == "data") {
      token.kind = TokenKind::data;
    } else if (token.text.substr(0, 4) == "loop") {
      token.kind = TokenKind::loop;
    }
  }
  return true;
}

/// The characters of the line that begins at `line_start`, without its line end.
inline std::string_view line_content(const char* line_start, const char* end) {
  const void* newline = std::memchr(line_start, '\n', static_cast<std::size_t>(end - line_start));
  const char* stop = newline != nullptr ? static_cast<const char*>(newline) : end;
  if (newline != nullptr && stop > line_start && stop[-1] == '\r') --stop;
  return std::string_view(line_start, static_cast<std::size_t>(stop - line_start));
}

/// The start of the line after the one `line_start` begins, or nothing when that line is the last.
inline const char* next_line_start(const char* line_start, const char* end) {
  const void* newline = std::memchr(line_start, '\n', static_cast<std::size_t>(end - line_start));
  if (newline == nullptr) return nullptr;
  const char* const next = static_cast<const char*>(newline) + 1;
  return next < end ? next : nullptr;
}

/// From a text field's opening line (`cursor.at` on its ";"), goes to its closing line: the next
/// line that begins with ";". The cursor then stands right after that ";" and counts its line. False when
/// the text ends first: the cursor's line is then the line looked for after the last one.
bool skip_text_field_(TextCursor& cursor);
