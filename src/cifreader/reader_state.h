// The one working record of the CIF reader: units, reading position, last token, block tables, dictionary.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dialogue/records/fixed_text.h"
#include "platform/line_store.h"

/// Sizes of the reader's fixed tables and texts.
namespace reader_limits {
/// Characters of one line record; longer lines are cut (with a warning) when a file is loaded.
inline constexpr int record_width = platform::LineStore::record_width;
inline constexpr int max_names = 500;
inline constexpr int max_loops = 50;
inline constexpr int max_loop_items = 20;
inline constexpr int max_dictionary_names = 1000;
/// Data names are compared on their first 32 characters; deliberate, the dictionary relies on it.
inline constexpr int name_length = 32;
inline constexpr int block_name_length = 32;
inline constexpr int file_name_length = 80;
inline constexpr int name_cache_size = 20;
/// Characters of the option text of dict_ that count.
inline constexpr int option_length = 24;
}  // namespace reader_limits

/// A four-character kind: of a token ("name", "numb", ...), of an item's value, or a dictionary type.
using kind_field = FixedText<4>;
/// A switch: "yes" or "no " (the trailing blank belongs to the value).
using switch_field = FixedText<3>;
/// A data name folded to lower case and cut to its significant characters.
using name_field = FixedText<reader_limits::name_length>;

inline const kind_field kind_name{"name"};
inline const kind_field kind_numb{"numb"};
inline const kind_field kind_char{"char"};
inline const kind_field kind_text{"text"};
inline const kind_field kind_data{"data"};
inline const kind_field kind_loop{"loop"};
inline const kind_field kind_fini{"fini"};
inline const kind_field kind_null{"null"};
inline const switch_field switch_yes{"yes"};
inline const switch_field switch_no{"no "};

/// Equality of two kinds as one four-byte comparison: the block scan tests kinds for every token.
inline bool same_kind(const kind_field& a, const kind_field& b) {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::memcpy(&x, a.data(), sizeof x);
  std::memcpy(&y, b.data(), sizeof y);
  return x == y;
}

/// Equality of two folded names, compared as four eight-byte words (loop walks compare many names).
inline bool same_name(const name_field& a, const name_field& b) {
  static_assert(reader_limits::name_length == 32);
  std::uint64_t x[4];
  std::uint64_t y[4];
  std::memcpy(x, a.data(), sizeof x);
  std::memcpy(y, b.data(), sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

/// One data name of the current block and the place of its first value.
struct item_entry {
  name_field item_name;
  kind_field item_kind;       // kind of the first value: "numb", "char" or "text"
  int item_line = 0;          // line of the first value (of a loop: of the loop's first value)
  int item_column = 0;        // column just before that value; 0 for a text field
  int item_loop = 0;          // loop number 1 to 50; 0 for a single item
  int item_extent = 0;        // single item: length of its value; loop name: position in the packet
  int item_packets_read = 0;  // packets of its loop read for this name since the loop was entered
};

struct loop_entry {
  int loop_items = 0;    // names per packet
  int loop_packets = 0;  // number of packets
};

/// Where a value of the loop packet being walked lies (the last position: where the next packet begins).
struct packet_position {
  int start_column = 0;
  int length = 0;
  int line = 0;
};

struct name_cache_entry {
  name_field name;
  int index = 0;  // 0-based index into the item table
};

struct dictionary_entry {
  name_field dictionary_name;
  kind_field dictionary_type;
};

/// All working data of the reader. Tables are 0-based: entry 1 of a table is index 0. Loop numbers
/// (`item_loop`, `current_loop`) count from 1 as written in a block, so loop l is `loops[l - 1]`.
struct reader_state {
  // Units.
  int cif_unit = 21;
  int output_unit = 22;
  int scratch_unit = 23;
  int message_unit = 6;

  // Line store and reading position.
  int line_count = 0;
  int current_line = 0;
  int block_end_line = 0;  // the last line of the block; requests beyond the fence report "fini"
  /// The fence itself: block_end_line while scanning; after a block that ends at a data_ word, the line
  /// of that word, so that a value of the block standing on it can still be read.
  int value_end_line = 0;
  int buffered_line = 0;
  /// The buffered line as stored (never padded); positions beyond its end read as blanks (`line_char`).
  std::string_view line_buffer;
  int column = 0;  // last character consumed, 0 to record_width + 1
  char tab_char = '\t';
  FixedText<reader_limits::file_name_length> cif_file_name;
  int cif_file_name_length = 0;
  /// Where the next unnamed block_ call starts: the line of the data_ word that ended the current block
  /// and the column just before it; line 0 when the block ended at the end of the file.
  int resume_line = 0;
  int resume_column = 0;

  // Last token or value.
  kind_field token_kind;
  FixedText<reader_limits::record_width> token_text;  // only the first token_length characters count
  int token_length = 0;
  int token_start_column = 0;  // first column of the token (its opening quote for a quoted string)
  float number_value = 0.0f;
  float number_su = 0.0f;  // -1.0 when the number carries no su

  // Current data block.
  FixedText<reader_limits::block_name_length> block_name;
  int name_count = 0;
  std::array<item_entry, reader_limits::max_names> items;
  int loop_count = 0;
  std::array<loop_entry, reader_limits::max_loops> loops;
  bool loop_more = false;
  bool text_more = false;

  // Item access cursor.
  int current_loop = 0;
  int current_packet = 0;
  name_field requested_name;
  std::array<packet_position, reader_limits::max_loop_items + 1> packet;
  std::array<name_cache_entry, reader_limits::name_cache_size> name_cache;
  int name_cache_count = 0;

  // Dictionary.
  int dictionary_count = 0;
  std::array<dictionary_entry, reader_limits::max_dictionary_names> dictionary;
  /// Indices of the dictionary entries ordered by name, then by index (built when loading ends).
  std::array<std::int16_t, reader_limits::max_dictionary_names> dictionary_order{};
  switch_field loading_dictionary{"no "};
  switch_field check_names{"no "};
  switch_field check_types{"no "};

  /// Character of the buffered line at 1-based `position`; a blank beyond the line's end.
  char line_char(int position) const {
    return position >= 1 && position <= static_cast<int>(line_buffer.size())
               ? line_buffer[static_cast<std::size_t>(position - 1)]
               : ' ';
  }
};
