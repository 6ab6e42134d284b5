// The general CIF reader: file intake, block scan, item access and dictionary checks.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cifreader/data_name.h"
#include "cifreader/reader_state.h"
#include "cifreader/source_text.h"
#include "cifreader/tokenizer.h"
#include "platform/files.h"
#include "platform/message_sink.h"

namespace cifreader {

/// One reader, reused for the dictionary and then the CIF. Soft failures are reported by
/// results; every syntax fault writes the two error records and throws platform::FatalStop.
class CifReader {
 public:
  CifReader(platform::MessageSink& messages, platform::FileSystem& files);

  /// Takes the four unit numbers (reader_units gives the usual ones); always true. Nothing reads
  /// them: the call stays for callers written against the unit-numbered interface.
  bool units_(int cif_unit, int output_unit, int scratch_unit, int message_unit);
  /// Loads the dictionary named `file_name` with the option words ("valid", "dtype"); false when
  /// the file is absent or an option word is unknown. The table takes any number of names. A
  /// fatal error while loading leaves the reader as before the call, without checks, and throws;
  /// a dictionary that gives no name leaves it so too, and true (dictionary_count() 0).
  bool dict_(std::string_view file_name, std::string_view options);
  /// Copies the file named by the whole `file_name` (blanks inside it kept, trailing ones not)
  /// into memory; false when it does not exist. A file too large for memory is reported and
  /// throws platform::NotEnoughMemory.
  bool open_(std::string_view file_name);
  /// Scans the next block (blank name) or the block of that name; false when none is left.
  bool block_(std::string_view name);
  /// True when the item exists and is a number: value set, su set only when the CIF gives one.
  /// On false neither is touched. "?" and "." are no numbers (nor texts): they stand for no value.
  bool numval_(const DataName& name, float& value, float& su);
  /// True for a character value or a text-field line; `text` receives the value cut or padded
  /// to its whole length in every case, also when the result is false.
  bool textval_(const DataName& name, std::span<char> text);

  /// Where the name stands in the current block: -1 when it is absent, 0 for a single item, the
  /// loop's number (from 1, in order of the block) for a looped name. Reads no value.
  int loop_of_(const DataName& name);
  /// The CIF line of the name's value: for a single item its value's line; for a looped name its
  /// value in the packet of its loop read last, while that loop is the one walked; 0 otherwise
  /// (absent name, loop not walked). Reads no value and moves no walk.
  int value_line_(const DataName& name);

  /// The current block's name, 32 characters.
  std::string_view block_name() const;
  /// True while the loop being walked has packets not yet read.
  bool loop_more() const;
  /// True while the text field being read has further lines.
  bool text_more() const;
  /// The number of names the loaded dictionary defines (a name defined twice counts twice).
  int dictionary_count() const;

 private:
  /// Cuts the next token of the scan; an unclosed quoted string is fatal. Inline: the scan's
  /// inner loop.
  void next_token_(TextCursor& cursor, Token& token) {
    if (!state_.cif2_syntax) {
      next_token_cif1_(cursor, token);
      return;
    }
    next_token_cif2_(cursor, token);
    // A text field's token holds no characters; a triple-quoted string's may hold none on its first line.
    if (token.kind != TokenKind::text && token.kind != TokenKind::fini && !token.text.empty()) {
      state_.last_first_char = token.text[0];
    }
  }
  /// next_token_ by the CIF 1.1 rules.
  void next_token_cif1_(TextCursor& cursor, Token& token) {
    if (!scan_token(cursor, token)) quote_not_closed_(cursor);
    if (token.kind != TokenKind::text && token.kind != TokenKind::fini && token.length > 0) {
      state_.last_first_char = token.text[0];
    }
  }
  [[noreturn]] void quote_not_closed_(const TextCursor& cursor);
  /// Cuts the next token by the CIF 2.0 rules; a fault is fatal, naming the line it names.
  void next_token_cif2_(TextCursor& cursor, Token& token);
  /// Cuts the next token of a text already scanned (its faults reported then): no message.
  void cut_token_(TextCursor& cursor, Token& token) const;
  /// Goes past a text field from its opening line; a text that ends first is fatal.
  void skip_text_field_(TextCursor& cursor);
  /// Finds the name in the block and delivers its (next) value.
  void locate_item_(const DataName& name);
  /// Drops the text held (and every place in it).
  void forget_text_();
  /// Writes the memory message for the file last opened and throws platform::NotEnoughMemory.
  [[noreturn]] void not_enough_memory_();
  /// Writes the location and message records and throws platform::FatalStop.
  [[noreturn]] void reader_error_(std::string_view message);

  // Parts of the block scan.
  bool search_data_word_(TextCursor& cursor, bool named, std::string_view name);
  void reset_block_tables_();
  /// Scans a block's tokens, or with `in_frame` a save frame's up to its closing "save_".
  void scan_block_(TextCursor& cursor, bool in_frame);
  /// Passes over a save frame from its heading (`opening_line`) to its closing "save_".
  void skip_frame_(TextCursor& cursor, int opening_line);
  /// Indexes the save frame `frame` of the current block (while a dictionary is loaded) in place
  /// of the block's items.
  void frame_(std::size_t frame);
  void record_name_(const Token& token, bool in_loop);
  void drop_wide_loop_();
  void record_value_(const Token& token, const TextCursor& cursor);
  void close_loop_();
  // Parts of item access.
  std::int16_t& name_slot_(const name_field& name, std::uint32_t hash);
  /// Index of the first entry of the item table with this name, or -1. Inline: every lookup's
  /// first step.
  int find_item_(const DataName& name) {
    // Only a name that begins with "_" can stand in the block.
    if (name.folded()[0] != '_') return -1;
    const int k = name_slot_(name.folded(), name.hash()) - 1;
    // A long name is keyed apart (DataName::folded): its items are looked for on a miss.
    if (k < 0 && name.is_long()) [[unlikely]] {
      return find_long_item_(name);
    }
    return k;
  }
  int find_long_item_(const DataName& name);
  void read_packet_(int k);
  void read_packet_values_cif2_(TextCursor& cursor, int n);
  TextCursor loop_start_(const loop_entry& loop) const;
  void settle_loop_kinds_(int loop_number);
  void deliver_(const value_place& place, TokenKind kind);
  void start_string_lines_(const value_place& place);
  void next_string_line_();
  // Dictionary.
  bool read_options_(std::string_view options);
  void load_dictionary_blocks_();
  void load_first_form_block_();
  void load_frame_definition_();
  void order_dictionary_();
  void abandon_dictionary_();
  int find_dictionary_name_(const name_field& name) const;
  void check_block_names_();

  /// The block scan's grammar test remembers whether the last token was a name, a value that
  /// belongs to a name, or anything else.
  enum class ScanMarker { other, name, value };

  /// Where the reader writes its messages: the console of the run, or a test's.
  platform::MessageSink& messages_;
  platform::FileSystem& files_;
  SourceText source_;
  reader_state state_;

  // Working data of one block scan.
  ScanMarker marker_ = ScanMarker::other;
  int loop_names_ = 0;   // names in the loop being read, 0 when none is open
  int loop_values_ = 0;  // values counted in that loop
  int last_valued_ = 0;  // names that have received their value
  /// A dictionary's save frame is being indexed (frame_): its loops may be wider than a block's.
  bool indexing_frame_ = false;

  /// Where the save frames of the current block begin, right after their headings: kept only
  /// while a dictionary is loaded.
  std::vector<TextCursor> frames_;
};

}  // namespace cifreader
