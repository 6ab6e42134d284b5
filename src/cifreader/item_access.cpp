// Typed access to the values of the current block: single items, loops packet by packet, text fields.
#include <algorithm>
#include <array>
#include <cstring>

#include "cifreader/cif_reader.h"
#include "cifreader/number.h"

namespace cifreader {

namespace {

/// Copies `chars` into `text` and blank-pads it to `length`, then cuts or pads the whole to the
/// text's size; the first character blank when `first_blanked`.
void deliver_into(std::span<char> text, std::string_view chars, int length, bool first_blanked) {
  const std::size_t wanted = std::min(text.size(), static_cast<std::size_t>(length));
  const std::size_t copied = std::min(wanted, chars.size());
  std::memcpy(text.data(), chars.data(), copied);
  std::memset(text.data() + copied, ' ', text.size() - copied);
  if (first_blanked && wanted > 0) text[0] = ' ';
}

}  // namespace

bool CifReader::numval_(const DataName& name, float& value, float& su) {
  locate_item_(name);
  if (state_.token_kind != TokenKind::numb) return false;
  value = state_.number_value;
  if (state_.number_su >= 0.0f) su = state_.number_su;
  return true;
}

bool CifReader::textval_(const DataName& name, std::span<char> text) {
  reader_state& s = state_;
  // A text field being read line by line goes on without a new lookup.
  if (!(s.text_more && name.folded() == s.requested_name)) locate_item_(name);
  s.text_more = false;
  deliver_into(text, s.delivered.chars, s.delivered.length, s.first_blanked);
  if (s.token_kind == TokenKind::char_) return true;
  if (s.token_kind != TokenKind::text) {
    if (s.token_kind != TokenKind::triple) return false;
    next_string_line_();
    return true;
  }
  // Prepare the next line of the field; the closing ";" line is never delivered.
  ++s.current_line;
  const std::string_view all = source_.text();
  const char* const next = next_line_start(s.text_line, all.data() + all.size());
  if (s.current_line <= s.fence_line && next != nullptr && *next != ';') {
    s.text_more = true;
    s.text_line = next;
    // The line goes out with the length of the value delivered first: the record width for a text
    // field, a word's own length for a word read as one.
    s.delivered = value_place{line_content(next, all.data() + all.size()), s.delivered.length, s.current_line};
    s.first_blanked = false;
    s.last_first_char = s.delivered.chars.empty() ? ' ' : s.delivered.chars[0];
  }
  return true;
}

int CifReader::loop_of_(const DataName& name) {
  const int k = find_item_(name);
  return k < 0 ? -1 : state_.items[static_cast<std::size_t>(k)].item_loop;
}

int CifReader::value_line_(const DataName& name) {
  const reader_state& s = state_;
  const int k = find_item_(name);
  if (k < 0) return 0;
  const item_entry& item = s.items[static_cast<std::size_t>(k)];
  if (item.item_loop == 0) return item.item_value.line;
  if (item.item_loop != s.current_loop || s.current_packet == 0) return 0;
  return s.packet[static_cast<std::size_t>(item.item_extent - 1)].line;
}

/// The slot of the block's name index that holds this name, or the empty slot where it would go.
std::int16_t& CifReader::name_slot_(const name_field& name, std::uint32_t hash) {
  const std::uint32_t mask = reader_limits::name_index_size - 1;
  for (std::uint32_t slot = hash;; slot = (slot + 1) & mask) {
    std::int16_t& entry = state_.name_index[slot];
    if (entry == 0 || state_.items[static_cast<std::size_t>(entry - 1)].item_name == name) return entry;
  }
}

/// Index of the first entry whose first 32 characters are the long name's and that spells it in
/// full, folded; or -1. A name the converter asks for that runs past the 32 characters compared
/// would otherwise take the value of another name that begins alike (a value's su before it).
int CifReader::find_long_item_(const DataName& name) {
  const reader_state& s = state_;
  name_field prefix = name.folded();
  prefix[data_name_length - 1] = folded_char(name.text()[data_name_length - 1]);
  const int first = name_slot_(prefix, name_hash(prefix)) - 1;
  if (first < 0) return -1;
  for (int i = first; i < s.name_count; ++i) {
    const item_entry& item = s.items[static_cast<std::size_t>(i)];
    if (item.item_name == prefix && spells_alike(item.item_spelling, name.text())) return i;
  }
  return -1;
}

void CifReader::locate_item_(const DataName& name) {
  reader_state& s = state_;
  s.requested_name = name.folded();
  const int k = find_item_(name);
  if (k < 0) {
    // No value: the one character the last value or token left is all there is to deliver.
    s.token_kind = TokenKind::null;
    s.delivered = value_place{std::string_view(&s.last_first_char, 1), 1, s.current_line};
    s.first_blanked = false;
    return;
  }

  item_entry& item = s.items[static_cast<std::size_t>(k)];
  const value_place* place = &item.item_value;
  if (item.item_loop == 0) {
    s.loop_more = false;
    s.current_packet = 0;
    s.current_loop = 0;
  } else {
    if (item.item_kind_open) settle_loop_kinds_(item.item_loop);
    if (!(item.item_loop == s.current_loop && item.item_packets_read < s.current_packet)) read_packet_(k);
    // Take this name's value from the packet.
    ++item.item_packets_read;
    place = &s.packet[static_cast<std::size_t>(item.item_extent - 1)];
  }
  // One delivery for both kinds of name, so that it is compiled in place.
  deliver_(*place, item.item_kind);
}

/// Makes the value at `place` the one delivered, as a value of `kind`.
void CifReader::deliver_(const value_place& place, TokenKind kind) {
  reader_state& s = state_;
  s.current_line = place.line;
  s.token_kind = kind;
  s.delivered = place;
  s.first_blanked = kind == TokenKind::text;
  if (kind == TokenKind::text) s.text_line = place.chars.data();
  if (kind == TokenKind::triple) start_string_lines_(place);
  // What is left for an absent name: the value's first character, blank in a value read as a text
  // field even when it is empty.
  if (s.first_blanked) {
    s.last_first_char = ' ';
  } else if (place.length > 0) {
    s.last_first_char = place.chars.empty() ? ' ' : place.chars[0];
  }
  if (kind == TokenKind::numb) {
    NumberWithSu number;
    const bool is_number = read_number(place.chars, number);
    s.token_kind = is_number ? TokenKind::numb : TokenKind::char_;
    s.number_value = is_number ? number.value : 0.0f;
    s.number_su = is_number ? number.su : -1.0f;
  }
  // "?" (unknown) and "." (inapplicable) are no values, of either kind; a value read as a text
  // field has lost its first character to the blank by then.
  if (place.length == 1 && !s.first_blanked && (place.chars[0] == '?' || place.chars[0] == '.')) {
    s.token_kind = TokenKind::null;
  }
}

/// Reads the next packet of item k's loop (entering the loop when it is not the one being walked)
/// and records where each of its values lies.
void CifReader::read_packet_(int k) {
  reader_state& s = state_;
  const item_entry& item = s.items[static_cast<std::size_t>(k)];
  const loop_entry& loop = s.loops[static_cast<std::size_t>(item.item_loop - 1)];
  const int n = loop.loop_items;
  TextCursor cursor;
  if (item.item_loop == s.current_loop && s.loop_more) {
    cursor = s.next_packet;
  } else {
    s.loop_more = true;
    s.current_packet = 0;
    s.current_loop = item.item_loop;
    for (int i = 0; i < s.name_count; ++i) s.items[static_cast<std::size_t>(i)].item_packets_read = 0;
    cursor = loop_start_(loop);
  }

  if (s.cif2_syntax) {
    read_packet_values_cif2_(cursor, n);
  } else {
    // The values are nearly always plain words: cut as such, else as tokens.
    Token token;
    std::string_view word;
    for (int i = 0; i < n; ++i) {
      if (next_plain_word(cursor, word)) {
        s.packet[static_cast<std::size_t>(i)] = value_place{word, static_cast<int>(word.size()), cursor.line};
        s.last_first_char = word[0];
        continue;
      }
      next_token_cif1_(cursor, token);
      s.packet[static_cast<std::size_t>(i)] = place_of(token, cursor.line, cursor.end);
      if (token.kind == TokenKind::text) skip_text_field_(cursor);
    }
  }
  s.next_packet = cursor;
  s.current_line = cursor.line;
  ++s.current_packet;
  if (s.current_packet >= loop.loop_packets) s.loop_more = false;
}

/// A cursor right before the loop's first value.
TextCursor CifReader::loop_start_(const loop_entry& loop) const {
  TextCursor cursor;
  const std::string_view all = source_.text();
  cursor.end = all.data() + all.size();
  cursor.at = loop.first_value;
  cursor.line = loop.first_line;
  if (loop.first_is_text) {
    // The loop starts with a text field: its opening line is entered afresh so that it is recognised.
    cursor.line = loop.first_line - 1;
    cursor.before_line = true;
  }
  return cursor;
}

/// Gives each name of the loop whose first value is no value the kind of its first value that is
/// one, in a walk of its own: the walk being made, and what an absent name delivers, stay as
/// they are. A column of no values at all keeps the kind of its first.
void CifReader::settle_loop_kinds_(int loop_number) {
  reader_state& s = state_;
  const loop_entry& loop = s.loops[static_cast<std::size_t>(loop_number - 1)];
  std::array<item_entry*, reader_limits::max_loop_items> open{};
  int open_count = 0;
  for (int i = 0; i < s.name_count; ++i) {
    item_entry& item = s.items[static_cast<std::size_t>(i)];
    if (item.item_loop != loop_number || !item.item_kind_open) continue;
    item.item_kind_open = false;
    open[static_cast<std::size_t>(item.item_extent - 1)] = &item;
    ++open_count;
  }
  TextCursor cursor = loop_start_(loop);
  Token token;
  for (int packet = 0; packet < loop.loop_packets && open_count > 0; ++packet) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(loop.loop_items); ++i) {
      // Token by token, not by the plain-word path of the walks: this walk is rare, and the
      // walks' path is kept small enough to stay inline where it is hot.
      cut_token_(cursor, token);
      const TokenKind kind = token.kind;
      const std::string_view word = token.text;
      if (kind == TokenKind::text) pass_text_field(cursor);
      if (open[i] == nullptr || is_null_value(kind, word)) continue;
      open[i]->item_kind = kind;
      open[i] = nullptr;
      --open_count;
    }
  }
}

}  // namespace cifreader
