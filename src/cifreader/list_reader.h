// Items and lists read by their names: the first of an item's names that gives a value, and a
// list's rows read by its key and its columns.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cifreader/cif_reader.h"
#include "cifreader/data_name.h"
#include "platform/message_sink.h"

namespace cifreader {

/// The names of one item, in the order tried (a constant of item_names.h).
using ItemNames = std::span<const DataName>;

/// The end of the message that names a data item the block lacks.
inline constexpr std::string_view not_found_text = " not found";

/// The first of `names` that gives a number (numval_): true then, with its value and su. On false
/// neither is touched.
bool number_of(CifReader& reader, ItemNames names, float& value, float& su);

/// The first of `names` that gives a text (textval_) which `accept` takes: true then. `text` holds
/// the text delivered last in every case.
template <typename Accept>
bool text_of(CifReader& reader, ItemNames names, std::span<char> text, Accept accept) {
  for (const DataName& name : names) {
    if (reader.textval_(name, text) && accept()) return true;
  }
  return false;
}
/// The first of `names` that gives a text (textval_), or none; `text` holds the text delivered last.
inline const DataName* name_giving_text(CifReader& reader, ItemNames names, std::span<char> text) {
  for (const DataName& name : names) {
    if (reader.textval_(name, text)) return &name;
  }
  return nullptr;
}

/// One list of the current block, read row by row. Its key walks the list: each read of the key
/// moves to the next row (the reader's own walk of the key's loop), and the columns are read in
/// that row. A column is read only under the names that stand beside the key: in the key's loop,
/// or single items beside a single key. A name that stands elsewhere would end or restart the walk
/// of the key's loop: it is not used, and the console says so when the list is set up. An absent
/// name is not used, without a word; nor is any name when the key is absent.
class ListReader {
 public:
  /// Most columns a list may have, and most names a column may have.
  static constexpr std::size_t max_columns = 16;
  static constexpr std::size_t max_names = 32;

  /// Sets up the list of `key` and `columns` (both kept: they must outlive the list; columns past
  /// max_columns are dropped and must not be asked for) and finds the names that stand beside the
  /// key: the key by the first of its names that the block holds, every name of every column
  /// checked in order, a warning for each that stands elsewhere.
  ListReader(CifReader& reader, platform::MessageSink& messages, ItemNames key, std::span<const ItemNames> columns);

  /// Reads the key in the next row (the first row on the first call) into `text`: on the first
  /// call the first of its names that gives a text, which then walks the list. False when the
  /// key gives no text; `text` is set in every case, as textval_ sets it.
  bool next_row(std::span<char> text) {
    return walked_ != nullptr ? reader_.textval_(*walked_, text) : first_key_row(text);
  }
  /// The column in the current row, under the first of its names that gives a text: true then.
  bool text(std::size_t column, std::span<char> text) {
    const DataName* const names = columns_[column].data();
    for (std::uint32_t usable = usable_[column]; usable != 0; usable &= usable - 1) {
      if (reader_.textval_(names[std::countr_zero(usable)], text)) return true;
    }
    return false;
  }
  /// The column in the current row, under the first of its names that gives a number: true then,
  /// with its value and su; on false neither is touched.
  bool number(std::size_t column, float& value, float& su) {
    const DataName* const names = columns_[column].data();
    for (std::uint32_t usable = usable_[column]; usable != 0; usable &= usable - 1) {
      if (reader_.numval_(names[std::countr_zero(usable)], value, su)) return true;
    }
    return false;
  }
  /// True while the loop walked has rows not yet read.
  bool more() const { return reader_.loop_more(); }
  /// The CIF line of the key's value in the row read last; 0 when there is none.
  int key_line();

 private:
  bool first_key_row(std::span<char> text);

  CifReader& reader_;
  ItemNames key_;
  std::span<const ItemNames> columns_;
  /// The key's name that walks the list, once the first row is read.
  const DataName* walked_ = nullptr;
  /// For each column, one bit per name (the first name the lowest): it stands beside the key.
  /// Names past max_names are never read.
  std::array<std::uint32_t, max_columns> usable_{};
};

}  // namespace cifreader
