// The CIF lexical rules, straight on the bytes of the text: blanks and tabs, comments, quoted
// strings, text fields, names, keywords, and the lines counted on the way.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cifreader/byte_scan.h"
#include "cifreader/source_text.h"

namespace cifreader {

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
  save,   // a word beginning "save_": a save frame opens ("save_NAME") or closes ("save_")
  // Values of CIF 2.0 files only:
  triple,    // a string in triple quotes, which may span lines
  list,      // a list in brackets, "[" to "]", which may span lines and nest
  table,     // a table in braces, "{" to "}", of quoted keys with ":" and a value each
  reserved,  // the word "global_" or "stop_", which no block may hold
};

/// True for the kinds that are values: a word, a quoted string, a text field, and in a CIF 2.0
/// file a triple-quoted string, a list or a table.
constexpr bool is_value_kind(TokenKind kind) {
  return kind == TokenKind::numb || kind == TokenKind::char_ || kind == TokenKind::text || kind == TokenKind::triple ||
         kind == TokenKind::list || kind == TokenKind::table;
}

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

/// The first position from `p` that holds a blank, a tab or the line's end (or `end`). All four
/// stops lie below "!"; the few other such bytes (control characters) belong to the word.
inline const char* word_end(const char* p, const char* end) {
  for (;;) {
    p = first_control_or_blank(p, end);
    if (blank_or_line_end(p, end)) return p;
    ++p;
  }
}

inline bool is_number_start(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

/// What a byte is where a token may start.
enum class ByteClass : std::uint8_t { other, blank, line_feed, carriage_return, token_mark };

/// The class of every byte: blanks and tabs, line ends, the marks that begin a data name, a
/// comment or a quoted string; everything else begins a word.
inline constexpr auto byte_class = [] {
  std::array<ByteClass, 256> classes{};
  classes[' '] = ByteClass::blank;
  classes['\t'] = ByteClass::blank;
  classes['\n'] = ByteClass::line_feed;
  classes['\r'] = ByteClass::carriage_return;
  for (const unsigned char c : {'_', '#', '\'', '"'}) classes[c] = ByteClass::token_mark;
  return classes;
}();

/// Goes from `cursor.at` past blanks, tabs, comments and line ends to where the next token begins
/// (`p`, false), or cuts the token when it is a text field's start or the end (true).
inline bool enter_token(TextCursor& cursor, Token& token, const char*& p) {
  const char* const end = cursor.end;
  p = cursor.at;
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
      if (*p != '#') return false;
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
}

}  // namespace tokenizer_detail

/// Cuts the next token after `cursor.at` by the CIF 1.1 rules. False when a quoted string is not
/// closed on its line: the cursor then stays on that line and the token is unusable.
inline bool scan_token(TextCursor& cursor, Token& token) {
  const char* const end = cursor.end;
  const char* p = nullptr;
  if (tokenizer_detail::enter_token(cursor, token, p)) return true;

  const char c = *p;
  token.start = p;
  if (c == '\'' || c == '"') {
    // A quoted string ends at the first later quote of its kind that a blank, a tab or the line's
    // end follows, so that names such as 'O'Connor, B. H.' stay one value.
    const char* const first = p + 1;
    const char* e = first;
    for (;; ++e) {
      if (e >= end || tokenizer_detail::at_line_end(e, end)) {
        cursor.at = p;
        return false;
      }
      if (*e == c && tokenizer_detail::blank_or_line_end(e + 1, end)) break;
    }
    token.kind = TokenKind::char_;
    token.text = std::string_view(first, static_cast<std::size_t>(e - first));
    cursor.at = e + 1;
  } else {
    token.kind = c == '_' ? TokenKind::name : tokenizer_detail::is_number_start(c) ? TokenKind::numb : TokenKind::char_;
    const char* const e = tokenizer_detail::word_end(p, end);
    token.text = std::string_view(p, static_cast<std::size_t>(e - p));
    cursor.at = e;
    // Keywords, case-sensitive; a quoted string is always a value.
    if (token.text.size() >= 5 && token.text[4] == '_' && token.kind == TokenKind::char_) {
      if (token.text.substr(0, 4) == "data") {
        token.kind = TokenKind::data;
      } else if (token.text.substr(0, 4) == "loop") {
        token.kind = TokenKind::loop;
      } else if (token.text.substr(0, 4) == "save") {
        token.kind = TokenKind::save;
      }
    }
  }
  token.length = static_cast<int>(token.text.size());
  return true;
}

/// Cuts the next token when it is a plain word: an unquoted word that is no data name, no keyword
/// and no comment, on this line or a line after (not one that opens a text field). Otherwise
/// false, the cursor left where scan_token reads that token as it would have. The fast path of
/// the loop packets, which are nearly all plain words.
inline bool next_plain_word(TextCursor& cursor, std::string_view& word) {
  using tokenizer_detail::byte_class;
  using tokenizer_detail::ByteClass;
  const char* const end = cursor.end;
  const char* p = cursor.at;
  if (cursor.before_line) {
    if (p >= end || *p == ';') return false;  // scan_token enters the line and finds what it holds
    cursor.before_line = false;
    ++cursor.line;
  }
  for (;;) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p >= end) break;
    const ByteClass kind = byte_class[static_cast<unsigned char>(*p)];
    if (kind == ByteClass::other || (kind == ByteClass::carriage_return && !tokenizer_detail::at_line_end(p, end))) {
      const char* const e = tokenizer_detail::word_end(p, end);
      if (e - p >= 5 && p[4] == '_' &&
          (std::memcmp(p, "data", 4) == 0 || std::memcmp(p, "loop", 4) == 0 || std::memcmp(p, "save", 4) == 0)) {
        break;  // a keyword
      }
      word = std::string_view(p, static_cast<std::size_t>(e - p));
      cursor.at = e;
      return true;
    }
    if (kind == ByteClass::token_mark) break;  // a data name, a comment or a quoted string
    // A line end: the next line is entered unless it opens a text field, or is none.
    p += kind == ByteClass::carriage_return ? 2 : 1;
    if (p >= end || *p == ';') {
      cursor.at = p;
      cursor.before_line = true;
      return false;
    }
    ++cursor.line;
  }
  cursor.at = p;
  return false;
}

/// Passes over a stretch of plain words sixteen bytes at a time, as far as the bytes hold nothing
/// but words, blanks, tabs and line ends; their number, the first character of the last in
/// `last_first_char`, and the cursor as next_plain_word would have left it after the last.
/// Words that might run on past the stretch are left to read. 0 (the cursor untouched) where
/// no such stretch begins at the cursor.
int skip_plain_stretch(TextCursor& cursor, char& last_first_char);

/// Passes over the plain words that follow: their number, and the first character of the last in
/// `last_first_char`; the cursor left before the first other token. The block scan counts a
/// loop's later packets so.
inline int skip_plain_words(TextCursor& cursor, char& last_first_char) {
  int words = 0;
  std::string_view word;
  for (;;) {
    words += skip_plain_stretch(cursor, last_first_char);
    if (!next_plain_word(cursor, word)) return words;
    last_first_char = word[0];
    ++words;
  }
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
bool pass_text_field(TextCursor& cursor);

/// Why a token of a CIF 2.0 file could not be cut.
enum class ScanFault : std::uint8_t {
  none,
  quote_not_closed,  // a quoted string without its closing quote on its line, or a triple quote never closed
  list_not_closed,   // a list or table not closed by its own bracket before the end
  text_not_closed,   // a text field inside a list or table that the end of the text comes into
  stray_bracket,     // a "]" or "}" that closes nothing
};

/// A fault, and the line it names: where the string, list or table left open begins (for a text
/// field, the line looked for after the last, as for one outside a list).
struct ScanResult {
  ScanFault fault = ScanFault::none;
  int line = 0;
};

/// Cuts the next token after `cursor.at` by the CIF 2.0 rules: a quoted string ends at the next
/// quote of its kind on its line, whatever follows; triple-quoted strings, lists and tables are
/// one token each, over as many lines as they take; a word that is no data name and no data_ or
/// save_ heading ends before a bracket or brace. The reserved words are read in any letter case.
/// On a fault the token is unusable.
ScanResult scan_token_cif2(TextCursor& cursor, Token& token);

/// The line a value's token begins on; `cursor` stands right after the token.
inline int token_line(const Token& token, const TextCursor& cursor) {
  if (token.kind != TokenKind::triple && token.kind != TokenKind::list && token.kind != TokenKind::table) {
    return cursor.line;
  }
  return cursor.line - static_cast<int>(count_line_ends(token.start, cursor.at));
}

}  // namespace cifreader
