// The general CIF reader: line store, tokenizer, block scan, item access and dictionary checks.
#pragma once

#include <span>
#include <string_view>

#include "cifreader/reader_state.h"
#include "platform/console.h"
#include "platform/files.h"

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
  /// On false neither is touched.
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
  platform::Console& console_;
  platform::FileSystem& files_;
  reader_state state_;
  // The implementation adds its internal operations here (fetch_line_, next_token_, ...).
};
