// Kept from the reader before the byte scan, to compare the new one with. The reader's working data: the tables of the current block, the item-access cursor, the dictionary.
#pragma once

#include <array>
#include <cstdint>

#include "reference/data_name.h"
#include "reference/line_cursor.h"
#include "reference/tokenizer.h"
#include "dialogue/records/fixed_text.h"
#include "reference/line_store.h"

namespace reference {

/// Sizes of the reader's fixed tables and texts.
namespace reader_limits {
/// Characters of one line record; longer lines are cut (with a warning) when a file is loaded.
inline constexpr int record_width = LineStore::record_width;
inline constexpr int max_names = 500;
inline constexpr int max_loops = 50;
inline constexpr int max_loop_items = 20;
inline constexpr int max_dictionary_names = 1000;
inline constexpr int name_length = static_cast<int>(data_name_length);
inline constexpr int block_name_length = 32;
inline constexpr int file_name_length = 80;
inline constexpr int name_cache_size = 20;
/// Characters of the option text of dict_ that count.
inline constexpr int option_length = 24;
}  // namespace reader_limits

/// The unit numbers of the reader: the file being read, the output half (never used here), the
/// line store, and the messages (6 is the console).
namespace reader_units {
inline constexpr int cif = 21;
inline constexpr int output = 22;
inline constexpr int scratch = 23;
inline constexpr int message = 6;
}  // namespace reader_units

/// A dictionary's type of a name: four characters, as its "_type" value gives it.
using type_field = FixedText<4>;

/// One data name of the current block and the place of its first value.
struct item_entry {
  name_field item_name;
  TokenKind item_kind = TokenKind::unset;  // kind of the first value: numb, char_ or text
  int item_line = 0;                       // line of the first value (of a loop: of the loop's first value)
  int item_column = 0;                     // column just before that value; 0 for a text field
  int item_loop = 0;                       // loop number 1 to 50; 0 for a single item
  int item_extent = 0;                     // single item: length of its value; loop name: position in the packet
  int item_packets_read = 0;               // packets of its loop read for this name since the loop was entered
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
  type_field dictionary_type;
};

/// The reader's "yes"/"no " switches.
enum class Switch : bool { no, yes };

/// All working data of the reader. Tables are 0-based: entry 1 of a table is index 0. Loop numbers
/// (`item_loop`, `current_loop`) count from 1 as written in a block, so loop l is `loops[l - 1]`.
struct reader_state {
  // Units.
  int cif_unit = reader_units::cif;
  int output_unit = reader_units::output;
  int scratch_unit = reader_units::scratch;
  int message_unit = reader_units::message;

  // Line store and reading position. The cursor's fence is the block's last line while scanning;
  // after a block that ends at a data_ word it is the line of that word, so that a value of the
  // block standing on it can still be read.
  LineCursor cursor;
  int block_end_line = 0;  // the last line of the block
  FixedText<reader_limits::file_name_length> cif_file_name;
  int cif_file_name_length = 0;
  /// Where the next unnamed block_ call starts: the line of the data_ word that ended the current block
  /// and the column just before it; line 0 when the block ended at the end of the file.
  int resume_line = 0;
  int resume_column = 0;

  // Last token or value.
  Token token;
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
  Switch loading_dictionary = Switch::no;
  Switch check_names = Switch::no;
  Switch check_types = Switch::no;
};

}  // namespace reference
