// Items tried under each of their names, and lists read by their key and columns.
#include "cifreader/list_reader.h"

#include <algorithm>
#include <string>

namespace cifreader {

namespace {

constexpr std::string_view apart_text = " Warning: ";
constexpr std::string_view apart_middle_text = " is not in the loop of ";
constexpr std::string_view apart_end_text = "; not used";

static_assert(ListReader::max_names <= 32, "one bit per name in a column's mask");

}  // namespace

bool number_of(CifReader& reader, ItemNames names, float& value, float& su) {
  for (const DataName& name : names) {
    if (reader.numval_(name, value, su)) return true;
  }
  return false;
}

// Both this cut and the one on each column's names take the smaller count, since `first` must not
// be asked for more elements than a span has.
ListReader::ListReader(CifReader& reader, platform::MessageSink& messages, ItemNames key,
                       std::span<const ItemNames> columns)
    : reader_(reader), key_(key), columns_(columns.first(std::min(columns.size(), max_columns))) {
  const DataName* key_name = nullptr;
  int key_loop = -1;
  for (const DataName& name : key_) {
    key_loop = reader_.loop_of_(name);
    // Zero counts as found, so a single item can be the key; only a negative number passes on to
    // the next name.
    if (key_loop >= 0) {
      key_name = &name;
      break;
    }
  }
  // Every mask is still zero here, so `text` and `number` return false without reading.
  if (key_name == nullptr) return;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const ItemNames names = columns_[c].first(std::min(columns_[c].size(), max_names));
    for (std::size_t n = 0; n < names.size(); ++n) {
      const int loop = reader_.loop_of_(names[n]);
      if (loop < 0) continue;
      if (loop == key_loop) {
        // With names 0 and 2 beside the key the mask is binary 101: `text` tries name 0, clears
        // that bit, then tries name 2.
        usable_[c] |= std::uint32_t{1} << n;
        continue;
      }
      messages.write_record(std::string(apart_text) + std::string(names[n].text()) + std::string(apart_middle_text) +
                            std::string(key_name->text()) + std::string(apart_end_text));
    }
  }
}

bool ListReader::first_key_row(std::span<char> text) {
  for (const DataName& name : key_) {
    if (reader_.textval_(name, text)) {
      // Set only on success: until a name gives a text, `next_row` comes back here and tries them
      // all again.
      walked_ = &name;
      return true;
    }
  }
  return false;
}

int ListReader::key_line() {
  if (walked_ != nullptr) return reader_.value_line_(*walked_);
  // The empty check keeps `key_[0]` within the span.
  return key_.empty() ? 0 : reader_.value_line_(key_[0]);
}

}  // namespace cifreader
