// Finding a data block, testing its syntax token by token, and indexing its items and loops.
#include <string_view>

#include "cifreader/cif_reader.h"
#include "text/text_helpers.h"

namespace cifreader {

namespace {

constexpr std::string_view data_statement_text = "Error in data_ statement";
constexpr std::string_view illegal_tag_value_text = " Illegal tag/value construction";
constexpr std::string_view loop_miscount_text = " Item miscount in loop";
constexpr std::string_view too_many_loops_text = " Number of loop_s > 50";
constexpr std::string_view too_many_names_text = " Number of data names > 500";
constexpr std::string_view too_many_loop_items_text = " Items per loop packet > 20";
constexpr std::string_view syntax_construction_text = " Syntax construction error";
constexpr std::string_view frame_not_closed_text = " Save frame not closed";
constexpr std::string_view frame_in_frame_text = " Save frame inside a save frame";

/// The keyword that opens a block; the block's name follows it.
constexpr std::string_view data_word = "data_";
/// The keyword that opens a save frame, with its name, and alone closes it.
constexpr std::string_view save_word = "save_";

bool is_value(TokenKind kind) { return is_value_kind(kind); }

}  // namespace

/// Empties the item and loop tables and the scan's working data, for a block or a frame.
void CifReader::reset_block_tables_() {
  reader_state& s = state_;
  s.name_count = 0;
  s.name_index.fill(0);
  s.loop_count = 0;
  s.current_loop = 0;
  s.current_packet = 0;
  marker_ = ScanMarker::other;
  loop_names_ = 0;
  loop_values_ = 0;
  last_valued_ = 0;
  s.loop_more = false;
  s.text_more = false;
}

bool CifReader::block_(std::string_view name) {
  reader_state& s = state_;
  reset_block_tables_();
  s.dropped_block_had_names = false;
  frames_.clear();
  indexing_frame_ = false;  // also after a fatal error inside a frame

  const std::string_view text = source_.text();
  TextCursor cursor;
  cursor.end = text.data() + text.size();
  const bool named = !name.empty() && name.front() != ' ';
  if (named) {
    cursor.at = text.data();  // the whole text is searched
    cursor.line = 0;
    cursor.before_line = true;
  } else if (s.resume_at != nullptr) {
    // Right before the data_ word that ended the previous block: two data_ words on one line, or
    // one on the closing line of a text field, each start their own block once.
    cursor.at = s.resume_at;
    cursor.line = s.resume_line;
  } else {
    // After the previous block's last line: the text's first line, or nothing when the previous
    // block ended with the text.
    cursor.at = s.block_end_line == 0 ? text.data() : cursor.end;
    cursor.line = s.block_end_line;
    cursor.before_line = true;
  }

  const bool found = search_data_word_(cursor, named, name);
  if (found) {
    scan_block_(cursor, false);
  } else {
    s.resume_at = nullptr;
  }
  s.current_line = cursor.line;
  if (found && s.check_names == Switch::yes && s.loading_dictionary != Switch::yes) check_block_names_();

  s.block_end_line = cursor.line - 1;
  s.fence_line = s.resume_at != nullptr ? s.resume_line : s.block_end_line;
  s.loop_more = false;
  s.loop_count = 0;
  if (last_valued_ != s.name_count) reader_error_(syntax_construction_text);
  return found;
}

/// Reads tokens up to the data_ word of the wanted block; false at the end of the text.
bool CifReader::search_data_word_(TextCursor& cursor, bool named, std::string_view name) {
  reader_state& s = state_;
  const std::string_view wanted = name.substr(0, text::trimmed_length(name));
  Token token;
  for (;;) {
    next_token_(cursor, token);
    if (token.kind == TokenKind::fini) return false;
    if (token.kind == TokenKind::text) {
      skip_text_field_(cursor);
      // While searching, the rest of the closing line is not examined, also when it is the text's
      // last line; the line after it is read as it stands.
      const char* const next = next_line_start(cursor.at, cursor.end);
      ++cursor.line;
      cursor.at = next != nullptr ? next : cursor.end;
      continue;
    }
    if (token.kind != TokenKind::data) continue;
    s.current_line = cursor.line;
    if (token.text.size() <= data_word.size()) reader_error_(data_statement_text);
    const std::string_view after = token.text.substr(data_word.size());
    if (named && after.substr(0, text::trimmed_length(after)) != wanted) continue;
    s.block_name.assign(after);
    return true;
  }
}

/// Scans the block's tokens up to the next data_ word or the end of the text; in a frame, up to
/// its closing save_.
void CifReader::scan_block_(TextCursor& cursor, bool in_frame) {
  reader_state& s = state_;
  Token token;
  // A 2.0 file's words are read one by one: a bracket may end one.
  const bool count_plain_words = !s.cif2_syntax;
  for (;;) {
    next_token_(cursor, token);
    // In a 1.1 file a save_ word that a data name waits for is that name's value, as it always was.
    if (token.kind == TokenKind::save && marker_ == ScanMarker::name && !s.cif2_syntax) token.kind = TokenKind::char_;
    const TokenKind kind = token.kind;
    const bool value = is_value(kind);
    const ScanMarker marker_of_kind = kind == TokenKind::name ? ScanMarker::name : ScanMarker::other;
    s.current_line = cursor.line;  // where a fault is reported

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
        record_name_(token, true);
      } else {
        close_loop_();
        record_name_(token, false);
      }
    } else if (kind == TokenKind::loop) {
      close_loop_();
      s.loop_more = true;
      if (++s.loop_count > reader_limits::max_loops) reader_error_(too_many_loops_text);
    } else if (kind == TokenKind::save) {
      close_loop_();
      s.loop_more = false;
      if (token.text.size() == save_word.size()) {
        // save_ alone closes the frame being scanned; elsewhere it closes nothing.
        if (in_frame) return;
        reader_error_(illegal_tag_value_text);
      }
      if (in_frame) reader_error_(frame_in_frame_text);
      skip_frame_(cursor, cursor.line);
    } else if (kind == TokenKind::data && in_frame) {
      reader_error_(frame_not_closed_text);
    } else if (kind == TokenKind::data) {
      // The word belongs to the next block, which starts right before it.
      close_loop_();
      s.resume_at = token.start;
      s.resume_line = cursor.line;
      return;
    } else if (kind == TokenKind::fini) {
      if (in_frame) reader_error_(frame_not_closed_text);
      close_loop_();
      s.resume_at = nullptr;
      return;
    } else if (value) {
      s.loop_more = false;
      if (loop_names_ > 0) ++loop_values_;
      record_value_(token, cursor);
      if (kind == TokenKind::text) skip_text_field_(cursor);  // scanning goes on after the closing ";"
      // In a loop whose names all have their first value, the plain words that follow are only
      // counted: the loop's later packets.
      if (count_plain_words && loop_names_ > 0 && last_valued_ == s.name_count) {
        loop_values_ += skip_plain_words(cursor, s.last_first_char);
      }
    } else if (kind == TokenKind::reserved) {
      reader_error_(illegal_tag_value_text);
    }
  }
}

void CifReader::skip_frame_(TextCursor& cursor, int opening_line) {
  reader_state& s = state_;
  // A dictionary's frames are read afterwards, each in its own scan.
  if (s.loading_dictionary == Switch::yes) frames_.push_back(cursor);
  // The frame's grammar is the block's, tested on its own working data: its names are no items
  // of the block and its loops are counted but not held, so the block's limits do not apply.
  ScanMarker marker = ScanMarker::other;
  bool loop_open = false;  // a loop_ whose names are being read
  int loop_names = 0;      // names of the loop last opened, 0 when none is open
  int loop_values = 0;
  Token token;
  for (;;) {
    next_token_(cursor, token);
    if (token.kind == TokenKind::save && marker == ScanMarker::name && !s.cif2_syntax) token.kind = TokenKind::char_;
    const TokenKind kind = token.kind;
    s.current_line = cursor.line;
    if (kind == TokenKind::data || kind == TokenKind::fini) {
      // The frame is named where it opens.
      s.current_line = opening_line;
      reader_error_(frame_not_closed_text);
    }
    if (is_value(kind)) {
      // A value belongs to the name before it, or to a loop's names.
      if (marker == ScanMarker::value && loop_names == 0) reader_error_(illegal_tag_value_text);
      marker = marker == ScanMarker::other ? ScanMarker::other : ScanMarker::value;
      loop_open = false;
      if (loop_names > 0) ++loop_values;
      if (kind == TokenKind::text) skip_text_field_(cursor);
      continue;
    }
    // Only a loop's next name may follow a name; every other token wants the name's value first.
    const bool loop_name = kind == TokenKind::name && loop_open;
    if (marker == ScanMarker::name && !loop_name) reader_error_(illegal_tag_value_text);
    marker = kind == TokenKind::name ? ScanMarker::name : ScanMarker::other;
    if (loop_name) {
      ++loop_names;
      continue;
    }
    // Anything else ends the loop before it: its values must fill its packets.
    if (loop_names > 0 && loop_values % loop_names != 0) reader_error_(loop_miscount_text);
    loop_names = 0;
    loop_values = 0;
    loop_open = kind == TokenKind::loop;
    if (kind == TokenKind::reserved) reader_error_(illegal_tag_value_text);
    if (kind == TokenKind::save) {
      if (token.text.size() == save_word.size()) return;
      reader_error_(frame_in_frame_text);
    }
  }
}

void CifReader::frame_(std::size_t frame) {
  reader_state& s = state_;
  reset_block_tables_();
  TextCursor cursor = frames_[frame];
  indexing_frame_ = true;
  scan_block_(cursor, true);
  indexing_frame_ = false;
  s.current_line = cursor.line;
  s.loop_more = false;
  s.loop_count = 0;
  if (last_valued_ != s.name_count) reader_error_(syntax_construction_text);
}

void CifReader::record_name_(const Token& token, bool in_loop) {
  reader_state& s = state_;
  if (++s.name_count > reader_limits::max_names) reader_error_(too_many_names_text);
  item_entry& item = s.items[static_cast<std::size_t>(s.name_count - 1)];
  item.item_name = name_field_of(token.text);
  item.item_spelling = token.text;
  item.item_kind = TokenKind::unset;
  item.item_kind_open = false;
  item.item_value = value_place{};
  item.item_packets_read = 0;
  item.item_loop = 0;
  item.item_extent = 0;
  if (in_loop) {
    if (++loop_names_ > reader_limits::max_loop_items) drop_wide_loop_();
    item.item_loop = s.loop_count;
    item.item_extent = loop_names_;
  }
  // The index keeps the first entry of each name: a lookup finds it.
  std::int16_t& entry = name_slot_(item.item_name, name_hash(item.item_name));
  if (entry == 0) entry = static_cast<std::int16_t>(s.name_count);
}

/// A loop of more names than a packet holds: fatal in a block; in a dictionary's frame, which
/// may hold such a loop, its names are blanked in the table (no lookup finds them), this one too.
void CifReader::drop_wide_loop_() {
  reader_state& s = state_;
  if (!indexing_frame_) reader_error_(too_many_loop_items_text);
  for (int i = 0; i < s.name_count; ++i) {
    item_entry& item = s.items[static_cast<std::size_t>(i)];
    if (item.item_loop == s.loop_count || i == s.name_count - 1) item.item_name = name_field();
  }
}

void CifReader::record_value_(const Token& token, const TextCursor& cursor) {
  reader_state& s = state_;
  // Values of later packets, and values that follow no name, leave the table unchanged.
  if (last_valued_ == s.name_count) return;
  item_entry& item = s.items[static_cast<std::size_t>(last_valued_++)];
  item.item_kind = token.kind;
  if (item.item_loop == 0) {
    item.item_value = place_of(token, token_line(token, cursor), cursor.end);
    return;
  }
  item.item_kind_open = is_null_value(token.kind, token.text);
  if (item.item_extent == 1) {
    // The loop's first value: its walks start here.
    loop_entry& loop = s.loops[static_cast<std::size_t>(item.item_loop - 1)];
    loop.first_value = token.start;
    loop.first_line = token_line(token, cursor);
    loop.first_is_text = token.kind == TokenKind::text;
  }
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

}  // namespace cifreader
