// The general CIF reader: line store, tokenizer, block scan, item access and dictionary checks.
#pragma once

#include <span>
#include <string_view>

#include "cifreader/reader_state.h"
#include "dialogue/records/fixed_text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/line_store.h"

/// One reader, reused for the dictionary and then the CIF. Soft failures are reported by
/// results; every syntax fault writes the two error records and throws platform::FatalStop.
class CifReader {
 public:
  CifReader(platform::Console& console, platform::FileSystem& files);

  /// Stores the four unit numbers; always true.
  bool units_(int cif_unit, int output_unit, int scratch_unit, int message_unit);
  /// Loads the dictionary named `file_name` with the option words; false when the file is
  /// absent or an option word is unknown.
  bool dict_(std::string_view file_name, std::string_view options);
  /// Copies the file into the line store; false when it does not exist.
  bool open_(std::string_view file_name);
  /// Scans the next block (blank name) or the block of that name; false when none is left.
  bool block_(std::string_view name);
  /// True when the item exists and is a number: value set, su set only when the CIF gives one.
  /// On false neither is touched. "?" and "." are no numbers (nor texts): they stand for no value.
  bool numval_(std::string_view name, float& value, float& su);
  /// True for a character value or a text-field line; `text` receives the value cut or padded
  /// to its whole length in every case, also when the result is false.
  bool textval_(std::string_view name, std::span<char> text);

  /// The current block's name, 32 characters.
  std::string_view block_name() const;
  /// True while the loop being walked has packets not yet read.
  bool loop_more() const;
  /// True while the text field being read has further lines.
  bool text_more() const;

  const reader_state& state() const { return state_; }

 private:
  friend class CifReaderTestAccess;  // tests drive the internal operations directly

  /// Folds A-Z before the first blank to a-z; the text cut or blank-padded to 80 characters.
  static FixedText<80> fold_name_(std::string_view text);
  /// The first 32 characters of fold_name_(name): the name as the item table holds it.
  static name_field folded_name_(std::string_view name);
  /// Advances current_line and buffers that line; false ("fini") beyond the fence, buffer untouched.
  /// The line already buffered is not fetched again, and column then stays where it was.
  bool fetch_line_();
  /// Cuts the next token out of the file into token_kind, token_text and token_length.
  void next_token_();
  /// Reads token_text as a number with su into number_value and number_su; kind "numb" or "char".
  void parse_number_();
  /// Finds the folded name in the block and delivers its (next) value as the last token.
  void locate_item_(const name_field& name);
  /// Writes the location and message records and throws platform::FatalStop.
  [[noreturn]] void reader_error_(std::string_view message);

  // Parts of the block scan.
  bool search_data_word_(bool named, std::string_view name);
  void scan_block_();
  void record_name_(bool in_loop);
  void record_value_();
  void close_loop_();
  void skip_text_field_();
  // Parts of item access.
  int find_item_(const name_field& name) const;
  void read_packet_(int k);
  // Dictionary.
  bool read_options_(std::string_view options);
  void load_dictionary_blocks_();
  void order_dictionary_();
  int find_dictionary_name_(const name_field& name) const;
  void check_block_names_();

  platform::Console& console_;
  platform::FileSystem& files_;
  platform::LineStore store_;
  reader_state state_;

  // Working data of one block scan.
  kind_field marker_;
  int loop_names_ = 0;     // names in the loop being read, 0 when none is open
  int loop_values_ = 0;    // values counted in that loop
  int last_valued_ = 0;    // names that have received their value
  int recorded_line_ = 0;  // place of the value being recorded (shared by the names of a loop)
  int recorded_column_ = 0;
};
