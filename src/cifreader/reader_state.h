// The reader's working data: the tables of the current block, the item-access cursor, the dictionary.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cifreader/data_name.h"
#include "cifreader/source_text.h"
#include "cifreader/tokenizer.h"
#include "text/fixed_text.h"

namespace cifreader {

/// Sizes of the reader's fixed tables and texts.
namespace reader_limits {
inline constexpr int max_names = 500;
inline constexpr int max_loops = 50;
inline constexpr int max_loop_items = 20;
inline constexpr int name_length = static_cast<int>(data_name_length);
inline constexpr int block_name_length = 32;
/// A file name as the dialogue hands it: 255 typed characters and ".cif".
inline constexpr int file_name_length = 259;
/// Characters of the option text of dict_ that count.
inline constexpr int option_length = 24;
/// Slots of the block's name index: one for each value of name_hash, about twice the names a
/// block may have, so that a lookup meets few other names.
inline constexpr int name_index_size = static_cast<int>(name_hash_slots);
static_assert(name_index_size == 1024 && name_index_size >= 2 * max_names);
static_assert((name_index_size & (name_index_size - 1)) == 0, "a lookup wraps by masking");
}  // namespace reader_limits

/// The unit numbers a caller hands to units_: the file being read, the output half, the line
/// store, and the messages (6 is the console). The reader keeps none of them: its file is the one
/// open_ reads, and its messages go to its sink.
namespace reader_units {
inline constexpr int cif = 21;
inline constexpr int output = 22;
inline constexpr int scratch = 23;
inline constexpr int message = 6;
}  // namespace reader_units

/// A dictionary's type of a name: four characters, as its "_type" value gives it.
using type_field = text::FixedText<4>;

/// Where a value stands in the text: its characters, the length it is delivered with (for a text
/// field, whose characters are its opening line, the record width: the line blank-padded) and its line.
struct value_place {
  std::string_view chars;
  int length = 0;
  int line = 0;
};

/// The place of a value just cut from a text that ends at `end`.
inline value_place place_of(const Token& token, int line, const char* end) {
  if (token.kind != TokenKind::text) return value_place{token.text, token.length, line};
  return value_place{line_content(token.start, end), token.length, line};
}

/// True for a value that stands for no value: a lone "?" or ".", quoted or not (never a text field).
inline bool is_null_value(TokenKind kind, std::string_view chars) {
  return kind != TokenKind::text && chars.size() == 1 && (chars[0] == '?' || chars[0] == '.');
}

/// One data name of the current block and the place of its first value.
struct item_entry {
  name_field item_name;
  TokenKind item_kind = TokenKind::unset;  // kind of the first value: numb, char_ or text
  int item_loop = 0;                       // loop number 1 to 50; 0 for a single item
  int item_extent = 0;                     // loop name: position in the packet, 1 to 20
  int item_packets_read = 0;               // packets of its loop read for this name since the loop was entered
  value_place item_value;                  // single item: its value
  std::string_view item_spelling;          // the name as the CIF writes it, for messages
  /// A loop name whose first value is a lone "?" or ".": the column's kind is that of its first
  /// other value, looked for when the kind is first needed.
  bool item_kind_open = false;
};

struct loop_entry {
  int loop_items = 0;    // names per packet
  int loop_packets = 0;  // number of packets
  /// Where the loop's first value begins: a word or quote to cut again, or a text field's line.
  const char* first_value = nullptr;
  int first_line = 0;
  bool first_is_text = false;
};

/// How a dictionary entry's type is compared with a value's kind.
enum class TypeCheck : std::uint8_t {
  by_field,  // the first form: `dictionary_type` as the "_type" value gives it ("numb", "char")
  number,    // a current dictionary's number (Integer, Real, Count, Index): a number
  text,      // a current dictionary's other types: a character value or a text
  none,      // a current dictionary's definition without its own type: not compared
};

struct dictionary_entry {
  name_field dictionary_name;
  type_field dictionary_type;
  TypeCheck type_check = TypeCheck::by_field;
};

/// The reader's "yes"/"no " switches.
enum class Switch : bool { no, yes };

/// All working data of the reader. Tables are 0-based: entry 1 of a table is index 0. Loop numbers
/// (`item_loop`, `current_loop`) count from 1 as written in a block, so loop l is `loops[l - 1]`.
struct reader_state {
  text::FixedText<reader_limits::file_name_length> cif_file_name;
  int cif_file_name_length = 0;
  /// The text held is a CIF 2.0 file (its first line begins "#\#CIF_2.0"): read by the 2.0 rules.
  bool cif2_syntax = false;
  /// The line the reader last looked at, for the location of a fatal error.
  int current_line = 0;
  /// The last line of the current block.
  int block_end_line = 0;
  /// The last line item access may read: the block's last line, or the line of the data_ word
  /// that ended it, so that a value of the block standing on that line can still be read.
  int fence_line = 0;
  /// Where the next unnamed block_ call starts: the data_ word that ended the current block, on
  /// `resume_line`; nothing when the block ended at the end of the text.
  const char* resume_at = nullptr;
  int resume_line = 0;

  // Current data block.
  text::FixedText<reader_limits::block_name_length> block_name;
  int name_count = 0;
  std::array<item_entry, reader_limits::max_names> items;
  /// Index + 1 of the first entry of each name, by name_hash; 0 for an empty slot.
  std::array<std::int16_t, reader_limits::name_index_size> name_index{};
  int loop_count = 0;
  std::array<loop_entry, reader_limits::max_loops> loops;
  bool loop_more = false;
  bool text_more = false;
  /// The block last scanned had names when its text was dropped: a dictionary asked for now
  /// comes too late, as while the block is there.
  bool dropped_block_had_names = false;

  // The value delivered last: its kind, its place (delivered blank-padded to its length; the
  // first character blanked for a text field) and, for a number, its value and su.
  TokenKind token_kind = TokenKind::unset;
  value_place delivered;
  bool first_blanked = false;
  /// The first character left by the last token or value of one or more characters: an absent
  /// name delivers it again, as a text of one character.
  char last_first_char = ' ';
  float number_value = 0.0f;
  float number_su = 0.0f;  // -1.0 when the number carries no su

  // Item access cursor.
  int current_loop = 0;
  int current_packet = 0;
  name_field requested_name;
  /// The values of the packet being walked, and where the next packet begins.
  std::array<value_place, reader_limits::max_loop_items> packet;
  TextCursor next_packet;
  /// The next line of a text field being read line by line.
  const char* text_line = nullptr;
  /// The closing triple quote of a triple-quoted string being read line by line.
  const char* text_stop = nullptr;

  // Dictionary.
  /// As many entries as the dictionary defines names.
  std::vector<dictionary_entry> dictionary;
  /// Indices of the dictionary entries ordered by name, then by index (built when loading ends).
  std::vector<std::int32_t> dictionary_order;
  Switch loading_dictionary = Switch::no;
  Switch check_names = Switch::no;
  Switch check_types = Switch::no;
};

}  // namespace cifreader
