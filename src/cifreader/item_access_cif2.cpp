// Item access to the values only CIF 2.0 files hold: triple-quoted strings line by line, and loop
// packets cut token by token. Kept apart from the item access of every file, whose paths stay as
// small as they were.
#include <string_view>

#include "cifreader/cif_reader.h"

namespace cifreader {

/// Makes the triple-quoted string at `place` the one read line by line: its lines run to its
/// closing triple quote.
void CifReader::start_string_lines_(const value_place& place) {
  reader_state& s = state_;
  const char* const content = place.chars.data();
  const char quote = content[-1];
  const char delimiter[3] = {quote, quote, quote};
  const std::string_view all = source_.text();
  const std::string_view rest(content, static_cast<std::size_t>(all.data() + all.size() - content));
  const std::size_t stop = rest.find(std::string_view(delimiter, 3));
  s.text_line = content;
  s.text_stop = stop != std::string_view::npos ? content + stop : all.data() + all.size();
}

/// Prepares the next line of a triple-quoted string being read line by line: a line that holds
/// something other than blanks and tabs before the closing quotes, or that they do not end.
void CifReader::next_string_line_() {
  reader_state& s = state_;
  const std::string_view all = source_.text();
  const char* const end = all.data() + all.size();
  const char* const next = next_line_start(s.text_line, end);
  if (next == nullptr || next >= s.text_stop || s.current_line + 1 > s.fence_line) return;
  const std::string_view line = line_content(next, end);
  const auto before_stop = static_cast<std::size_t>(s.text_stop - next);
  // Closing quotes indented on a line of their own end the value as they do at the line's start.
  if (before_stop <= line.size() && line.substr(0, before_stop).find_first_not_of(" \t") == std::string_view::npos) {
    return;
  }
  ++s.current_line;
  s.text_more = true;
  s.text_line = next;
  s.delivered = value_place{line.substr(0, before_stop), s.delivered.length, s.current_line};
  s.first_blanked = false;
  s.last_first_char = s.delivered.chars.empty() ? ' ' : s.delivered.chars[0];
}

/// The values of a packet of a CIF 2.0 file, token by token: a word may end before a bracket, and
/// a value may span lines (its place is the line it begins on).
void CifReader::read_packet_values_cif2_(TextCursor& cursor, int n) {
  reader_state& s = state_;
  Token token;
  for (int i = 0; i < n; ++i) {
    next_token_cif2_(cursor, token);
    if (!token.text.empty()) s.last_first_char = token.text[0];
    s.packet[static_cast<std::size_t>(i)] = place_of(token, token_line(token, cursor), cursor.end);
    if (token.kind == TokenKind::text) skip_text_field_(cursor);
  }
}

}  // namespace cifreader
