// The lexical rules of CIF 2.0 files: quoted strings that end at their next quote, strings in
// triple quotes, lists and tables, and words that end before a bracket or brace.
#include <string_view>
#include <vector>

#include "cifreader/tokenizer.h"
#include "text/text_helpers.h"

namespace cifreader {

namespace {

bool is_bracket(char c) { return c == '[' || c == ']' || c == '{' || c == '}'; }

/// True when `text` begins with the lower-case `word`, in any letter case.
bool begins_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (text::lower_case(text[i]) != word[i]) return false;
  }
  return true;
}

/// True when `text` is the lower-case `word`, in any letter case.
bool is_word(std::string_view text, std::string_view word) {
  return text.size() == word.size() && begins_with_word(text, word);
}

/// The end of a word that may hold brackets: the first blank, tab or line end.
const char* whole_word_end(const char* p, const char* end) { return tokenizer_detail::word_end(p, end); }

/// The end of a word that ends before a bracket or brace as well.
const char* value_word_end(const char* p, const char* end) {
  while (!tokenizer_detail::blank_or_line_end(p, end) && !is_bracket(*p)) ++p;
  return p;
}

/// A quoted string from its opening quote at `p`: where its content begins and where its closing
/// quote (or triple quote) stands; `closing` is nothing when it is not closed (a single quote on its
/// line, a triple quote before the end).
struct QuotedString {
  const char* content = nullptr;
  const char* closing = nullptr;
  bool triple = false;
};

QuotedString find_quoted(const char* p, const char* end) {
  const char q = *p;
  QuotedString found;
  found.triple = end - p >= 3 && p[1] == q && p[2] == q;
  if (found.triple) {
    found.content = p + 3;
    const char delimiter[3] = {q, q, q};
    const std::string_view rest(found.content, static_cast<std::size_t>(end - found.content));
    const std::size_t at = rest.find(std::string_view(delimiter, 3));
    if (at != std::string_view::npos) found.closing = found.content + at;
    return found;
  }
  found.content = p + 1;
  for (const char* e = found.content; e < end && !tokenizer_detail::at_line_end(e, end); ++e) {
    if (*e == q) {
      found.closing = e;
      break;
    }
  }
  return found;
}

/// The part of [begin, stop) on the line `begin` stands on.
std::string_view first_line_part(const char* begin, const char* stop) {
  const char* e = begin;
  while (e < stop && *e != '\n' && !(*e == '\r' && e + 1 < stop && e[1] == '\n')) ++e;
  return std::string_view(begin, static_cast<std::size_t>(e - begin));
}

/// What is open while a list or table is read: the bracket that closes it, and its line.
struct OpenBracket {
  char closer;
  int line;
};

/// Reads a list or table from its opening bracket at `p` on line `line` to its matching closing
/// bracket. On success `p` and `line` stand right after that bracket.
ScanResult pass_compound(const char*& p, int& line, const char* end) {
  std::vector<OpenBracket> open;
  open.push_back({*p == '[' ? ']' : '}', line});
  ++p;
  while (!open.empty()) {
    if (p >= end) return {ScanFault::list_not_closed, open.back().line};
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\r') {
      ++p;
    } else if (c == '\n') {
      ++p;
      ++line;
      if (p < end && *p == ';') {
        // A text field inside the list: to its closing line, as outside.
        TextCursor field{end, p, line, false};
        if (!pass_text_field(field)) return {ScanFault::text_not_closed, field.line};
        p = field.at;
        line = field.line;
      }
    } else if (c == '#') {
      while (p < end && *p != '\n') ++p;
    } else if (c == '\'' || c == '"') {
      const QuotedString quoted = find_quoted(p, end);
      if (quoted.closing == nullptr) return {ScanFault::quote_not_closed, line};
      line += static_cast<int>(count_line_ends(p, quoted.closing));
      p = quoted.closing + (quoted.triple ? 3 : 1);
      // A table's key: its value follows the ":" at once or after blanks.
      if (p < end && *p == ':') ++p;
    } else if (c == '[' || c == '{') {
      open.push_back({c == '[' ? ']' : '}', line});
      ++p;
    } else if (c == ']' || c == '}') {
      if (c != open.back().closer) return {ScanFault::list_not_closed, open.back().line};
      open.pop_back();
      ++p;
    } else {
      p = value_word_end(p, end);
    }
  }
  return {};
}

}  // namespace

ScanResult scan_token_cif2(TextCursor& cursor, Token& token) {
  const char* const end = cursor.end;
  const char* p = nullptr;
  if (tokenizer_detail::enter_token(cursor, token, p)) return {};

  const char c = *p;
  token.start = p;
  if (c == '\'' || c == '"') {
    const QuotedString quoted = find_quoted(p, end);
    if (quoted.closing == nullptr) {
      cursor.at = p;
      return {ScanFault::quote_not_closed, cursor.line};
    }
    if (quoted.triple) {
      // Delivered as a text field is: line by line, with the record width.
      token.kind = TokenKind::triple;
      token.text = first_line_part(quoted.content, quoted.closing);
      token.length = record_width;
      cursor.line += static_cast<int>(count_line_ends(p, quoted.closing));
      cursor.at = quoted.closing + 3;
      return {};
    }
    token.kind = TokenKind::char_;
    token.text = std::string_view(quoted.content, static_cast<std::size_t>(quoted.closing - quoted.content));
    cursor.at = quoted.closing + 1;
  } else if (c == '[' || c == '{') {
    const char* q = p;
    int line = cursor.line;
    const ScanResult result = pass_compound(q, line, end);
    if (result.fault != ScanFault::none) {
      cursor.at = p;
      return result;
    }
    token.kind = c == '[' ? TokenKind::list : TokenKind::table;
    token.text = first_line_part(p, q);
    cursor.line = line;
    cursor.at = q;
  } else if (c == ']' || c == '}') {
    cursor.at = p;
    return {ScanFault::stray_bracket, cursor.line};
  } else {
    const char* e = whole_word_end(p, end);
    token.text = std::string_view(p, static_cast<std::size_t>(e - p));
    if (c == '_') {
      token.kind = TokenKind::name;
    } else if (begins_with_word(token.text, "data_") || begins_with_word(token.text, "save_")) {
      // Headings keep their brackets, as names do.
      token.kind = text::lower_case(c) == 'd' ? TokenKind::data : TokenKind::save;
    } else {
      e = value_word_end(p, end);
      token.text = std::string_view(p, static_cast<std::size_t>(e - p));
      token.kind = tokenizer_detail::is_number_start(c) ? TokenKind::numb : TokenKind::char_;
      if (begins_with_word(token.text, "loop_")) {
        token.kind = TokenKind::loop;
      } else if (is_word(token.text, "global_") || is_word(token.text, "stop_")) {
        token.kind = TokenKind::reserved;
      }
    }
    cursor.at = e;
  }
  token.length = static_cast<int>(token.text.size());
  return {};
}

}  // namespace cifreader
