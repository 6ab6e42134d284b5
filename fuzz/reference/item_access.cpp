// Kept from the reader before the byte scan, to compare the new one with. Typed access to the values of the current block: single items, loops packet by packet, text fields.
#include <algorithm>
#include <cstring>

#include "reference/cif_reader.h"
#include "reference/number.h"

namespace reference {

namespace {

constexpr int width = reader_limits::record_width;

}  // namespace

bool CifReader::numval_(std::string_view name, float& value, float& su) {
  locate_item_(folded_name_(name));
  if (state_.token.kind != TokenKind::numb) return false;
  value = state_.number_value;
  if (state_.number_su >= 0.0f) su = state_.number_su;
  return true;
}

bool CifReader::textval_(std::string_view name, std::span<char> text) {
  reader_state& s = state_;
  const name_field folded = folded_name_(name);
  // A text field being read line by line goes on without a new lookup.
  if (!(s.text_more && same_name(folded, s.requested_name))) locate_item_(folded);
  s.text_more = false;
  assign_field(text, std::string_view(s.token.text.data(), static_cast<std::size_t>(s.token.length)));
  if (s.token.kind == TokenKind::char_) return true;
  if (s.token.kind != TokenKind::text) return false;
  // Prepare the next line of the field; the closing ";" line is never delivered.
  if (fetch_line_() && s.cursor.line_char(1) != ';') {
    s.text_more = true;
    s.token.text.assign(s.cursor.line_buffer);
  }
  return true;
}

/// Index of the first entry of the item table with this name, or -1.
int CifReader::find_item_(const name_field& name) const {
  for (int k = 0; k < state_.name_count; ++k) {
    if (same_name(state_.items[static_cast<std::size_t>(k)].item_name, name)) return k;
  }
  return -1;
}

void CifReader::locate_item_(const name_field& name) {
  reader_state& s = state_;
  s.requested_name = name;
  if (name[0] != '_') {
    s.token.kind = TokenKind::null;
    s.token.length = 1;
    return;
  }

  // During a loop walk the names of the packet are found in the cache.
  int k = -1;
  const bool walking = s.loop_more;
  if (walking) {
    for (int c = 0; c < s.name_cache_count; ++c) {
      if (same_name(s.name_cache[static_cast<std::size_t>(c)].name, name)) {
        k = s.name_cache[static_cast<std::size_t>(c)].index;
        break;
      }
    }
  }
  if (k < 0) {
    k = find_item_(name);
    if (k < 0) {
      s.token.kind = TokenKind::null;
      s.token.length = 1;
      return;
    }
    if (walking && s.name_cache_count < reader_limits::name_cache_size) {
      s.name_cache[static_cast<std::size_t>(s.name_cache_count++)] = name_cache_entry{name, k};
    }
  }

  item_entry& item = s.items[static_cast<std::size_t>(k)];
  int start = 0;
  if (item.item_loop == 0) {
    s.cursor.current_line = item.item_line - 1;
    fetch_line_();
    start = item.item_column + 1;
    s.token.length = item.item_extent;
    s.loop_more = false;
    s.current_packet = 0;
    s.current_loop = 0;
  } else {
    if (!(item.item_loop == s.current_loop && item.item_packets_read < s.current_packet)) read_packet_(k);
    // Take this name's value from the packet.
    ++item.item_packets_read;
    const packet_position& place = s.packet[static_cast<std::size_t>(item.item_extent - 1)];
    s.cursor.current_line = place.line - 1;
    fetch_line_();
    s.token.length = place.length;
    start = place.start_column;
  }

  // Deliver the value; positions beyond the stored line are blanks.
  s.token.kind = item.item_kind;
  const int length = s.token.length;
  const int stored = static_cast<int>(s.cursor.line_buffer.size());
  const int available = std::clamp(stored - (start - 1), 0, length);
  if (available > 0) {
    std::memcpy(s.token.text.data(), s.cursor.line_buffer.data() + start - 1, static_cast<std::size_t>(available));
  }
  std::fill(s.token.text.data() + available, s.token.text.data() + length, ' ');
  if (s.token.kind == TokenKind::numb) {
    const auto number = parse_number_(std::string_view(s.token.text.data(), static_cast<std::size_t>(length)));
    s.token.kind = number ? TokenKind::numb : TokenKind::char_;
    s.number_value = number ? number->value : 0.0f;
    s.number_su = number ? number->su : -1.0f;
  } else if (s.token.kind == TokenKind::text) {
    s.token.text[0] = ' ';
  }
  // "?" (unknown) and "." (inapplicable) are no values, of either kind.
  if (s.token.length == 1 && (s.token.text[0] == '?' || s.token.text[0] == '.')) s.token.kind = TokenKind::null;
}

/// Reads the next packet of item k's loop (entering the loop when it is not the one being walked)
/// and records where each of its values lies.
void CifReader::read_packet_(int k) {
  reader_state& s = state_;
  const item_entry& item = s.items[static_cast<std::size_t>(k)];
  const loop_entry& loop = s.loops[static_cast<std::size_t>(item.item_loop - 1)];
  const int n = loop.loop_items;
  if (item.item_loop == s.current_loop && s.loop_more) {
    const packet_position& next = s.packet[static_cast<std::size_t>(n)];
    s.cursor.current_line = next.line - 1;
    fetch_line_();
    s.cursor.column = next.start_column;
  } else {
    s.loop_more = true;
    s.name_cache_count = 0;
    s.current_packet = 0;
    s.current_loop = item.item_loop;
    for (int i = 0; i < s.name_count; ++i) s.items[static_cast<std::size_t>(i)].item_packets_read = 0;
    s.cursor.current_line = item.item_line - 1;
    fetch_line_();
    s.cursor.column = std::max(item.item_column - 1, 0);
    if (item.item_column == 0 && s.cursor.line_char(1) == ';') {
      // The loop starts with a text field: read its opening line afresh so that it is recognised.
      s.cursor.current_line = item.item_line - 1;
      s.cursor.column = width;
      s.cursor.buffered_line = 0;
    }
  }

  for (int i = 0; i < n; ++i) {
    next_token_();
    packet_position& place = s.packet[static_cast<std::size_t>(i)];
    place.start_column = s.cursor.column - s.token.length;
    place.length = s.token.length;
    place.line = s.cursor.current_line;
    if (s.token.kind == TokenKind::text) skip_text_field_();
  }
  s.packet[static_cast<std::size_t>(n)] = packet_position{s.cursor.column, 0, s.cursor.current_line};
  ++s.current_packet;
  if (s.current_packet >= loop.loop_packets) s.loop_more = false;
}

}  // namespace reference
