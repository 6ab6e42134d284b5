// Kept from the reader before the byte scan, to compare the new one with. Finding a data block, testing its syntax token by token, and indexing its items and loops.
#include <string_view>

#include "reference/cif_reader.h"
#include "dialogue/records/text_helpers.h"

namespace reference {

namespace {

constexpr std::string_view data_statement_text = "Error in data_ statement";
constexpr std::string_view illegal_tag_value_text = " Illegal tag/value construction";
constexpr std::string_view loop_miscount_text = " Item miscount in loop";
constexpr std::string_view too_many_loops_text = " Number of loop_s > 50";
constexpr std::string_view too_many_names_text = " Number of data names > 500";
constexpr std::string_view too_many_loop_items_text = " Items per loop packet > 20";
constexpr std::string_view unexpected_end_text = " Unexpected end of data";
constexpr std::string_view syntax_construction_text = " Syntax construction error";

constexpr int width = reader_limits::record_width;

bool is_value(TokenKind kind) { return kind == TokenKind::numb || kind == TokenKind::char_ || kind == TokenKind::text; }

}  // namespace

bool CifReader::block_(std::string_view name) {
  reader_state& s = state_;
  s.cursor.column = width;
  s.cursor.buffered_line = 0;
  s.name_count = 0;
  s.loop_count = 0;
  s.current_loop = 0;
  s.current_packet = 0;
  marker_ = ScanMarker::other;
  loop_names_ = 0;
  loop_values_ = 0;
  last_valued_ = 0;
  s.loop_more = false;
  s.text_more = false;

  const bool named = !name.empty() && name.front() != ' ';
  s.cursor.current_line = s.block_end_line;
  s.block_end_line = s.cursor.line_count;
  s.cursor.fence = s.cursor.line_count;
  if (named) {
    s.cursor.current_line = 0;
  } else if (s.resume_line > 0) {
    // Resume right before the data_ word that ended the previous block: two data_ words on one line,
    // or one on the closing line of a text field, each start their own block once.
    s.cursor.current_line = s.resume_line - 1;
    fetch_line_();
    s.cursor.column = s.resume_column;
  }

  const bool found = search_data_word_(named, name);
  if (found) {
    scan_block_();
    if (s.check_names == Switch::yes && s.loading_dictionary != Switch::yes) check_block_names_();
  } else {
    s.resume_line = 0;
  }

  s.block_end_line = s.cursor.current_line - 1;
  s.cursor.fence = s.resume_line > 0 ? s.resume_line : s.block_end_line;
  s.loop_more = false;
  s.loop_count = 0;
  if (last_valued_ != s.name_count) reader_error_(syntax_construction_text);
  return found;
}

/// Reads tokens up to the data_ word of the wanted block; false at the end of the file.
bool CifReader::search_data_word_(bool named, std::string_view name) {
  reader_state& s = state_;
  const std::string_view wanted = name.substr(0, static_cast<std::size_t>(trimmed_length(name)));
  for (;;) {
    next_token_();
    if (s.token.kind == TokenKind::fini) return false;
    if (s.token.kind == TokenKind::text) {
      skip_text_field_();
      // While searching, the rest of the closing line is not examined, also when it is the
      // file's last line.
      s.cursor.column = fetch_line_() ? 0 : reader_limits::record_width + 1;
      continue;
    }
    if (s.token.kind != TokenKind::data) continue;
    if (named) {
      if (s.token.length < 6) reader_error_(data_statement_text);
      const std::string_view after(s.token.text.data() + 5, static_cast<std::size_t>(s.token.length - 5));
      if (after.substr(0, static_cast<std::size_t>(trimmed_length(after))) != wanted) continue;
    }
    if (s.token.length < 6) reader_error_(data_statement_text);
    s.block_name.assign(std::string_view(s.token.text.data() + 5, static_cast<std::size_t>(s.token.length - 5)));
    return true;
  }
}

/// Scans the block's tokens up to the next data_ word or the end of the file.
void CifReader::scan_block_() {
  reader_state& s = state_;
  for (;;) {
    next_token_();
    const TokenKind kind = s.token.kind;
    const bool value = is_value(kind);
    const ScanMarker marker_of_kind = kind == TokenKind::name ? ScanMarker::name : ScanMarker::other;

    if (marker_ == ScanMarker::name) {
      if (value) {
        marker_ = ScanMarker::value;
      } else if (kind == TokenKind::name && s.loop_more) {
        marker_ = ScanMarker::name;
      } else {
        reader_error_(illegal_tag_value_text);
      }
    } else if (marker_ == ScanMarker::value) {
      if (value) {
        if (loop_names_ == 0) reader_error_(illegal_tag_value_text);
      } else {
        marker_ = marker_of_kind;
      }
    } else {
      marker_ = marker_of_kind;
    }

    if (kind == TokenKind::name) {
      if (s.loop_more) {
        record_name_(true);
      } else {
        close_loop_();
        record_name_(false);
      }
    } else if (kind == TokenKind::loop) {
      close_loop_();
      s.loop_more = true;
      if (++s.loop_count > reader_limits::max_loops) reader_error_(too_many_loops_text);
    } else if (kind == TokenKind::data) {
      // The word belongs to the next block, which starts right before it.
      close_loop_();
      s.resume_line = s.cursor.current_line;
      s.resume_column = s.token.start_column - 1;
      return;
    } else if (kind == TokenKind::fini) {
      close_loop_();
      s.resume_line = 0;
      return;
    } else if (value) {
      s.loop_more = false;
      if (loop_names_ > 0) ++loop_values_;
      record_value_();
      if (kind == TokenKind::text) skip_text_field_();  // scanning goes on after the closing ";"
    }
  }
}

void CifReader::record_name_(bool in_loop) {
  reader_state& s = state_;
  if (++s.name_count > reader_limits::max_names) reader_error_(too_many_names_text);
  item_entry& item = s.items[static_cast<std::size_t>(s.name_count - 1)];
  item.item_name = folded_name_(std::string_view(s.token.text.data(), static_cast<std::size_t>(s.token.length)));
  item.item_kind = TokenKind::unset;
  item.item_line = 0;
  item.item_column = 0;
  item.item_packets_read = 0;
  item.item_loop = 0;
  item.item_extent = 0;
  if (in_loop) {
    if (++loop_names_ > reader_limits::max_loop_items) reader_error_(too_many_loop_items_text);
    item.item_loop = s.loop_count;
    item.item_extent = loop_names_;
  }
}

void CifReader::record_value_() {
  reader_state& s = state_;
  // Values of later packets, and values that follow no name, leave the table unchanged.
  if (last_valued_ == s.name_count) return;
  item_entry& item = s.items[static_cast<std::size_t>(last_valued_++)];
  if (item.item_extent <= 1) {
    recorded_line_ = s.cursor.current_line;
    recorded_column_ = s.cursor.column - s.token.length - 1;  // a text field gives 0
  }
  item.item_kind = s.token.kind;
  item.item_line = recorded_line_;
  item.item_column = recorded_column_;
  if (item.item_loop == 0) item.item_extent = s.token.length;
}

void CifReader::close_loop_() {
  if (loop_names_ == 0) return;
  reader_state& s = state_;
  const int packets = loop_values_ / loop_names_;
  if (packets * loop_names_ != loop_values_) reader_error_(loop_miscount_text);
  loop_entry& loop = s.loops[static_cast<std::size_t>(s.loop_count - 1)];
  loop.loop_items = loop_names_;
  loop.loop_packets = packets;
  loop_names_ = 0;
  loop_values_ = 0;
}

/// Fetches lines up to the closing ";" line of a text field, looking only at their first character.
void CifReader::skip_text_field_() {
  reader_state& s = state_;
  for (;;) {
    if (!fetch_line_()) reader_error_(unexpected_end_text);
    if (!s.cursor.line_buffer.empty() && s.cursor.line_buffer.front() == ';') return;
  }
}

}  // namespace reference
