// The end-of-block check: every data name of a block looked up in the loaded dictionary.
#include <algorithm>
#include <string>

#include "cifreader/cif_reader.h"

namespace cifreader {

namespace {

constexpr std::string_view name_warning_text = " Warning: data name ";
constexpr std::string_view name_warning_end_text = " not in dictionary!";
constexpr std::string_view type_warning_text = " Warning: type ";
constexpr std::string_view type_warning_end_text = " different to dictionary!";

/// True when a value of this kind suits the entry's type.
bool kind_fits(const dictionary_entry& entry, TokenKind kind) {
  switch (entry.type_check) {
    case TypeCheck::by_field:
      return entry.dictionary_type.view() == kind_text(kind);
    case TypeCheck::number:
      // A list or table holds the numbers: it is not compared as one.
      return kind == TokenKind::numb || kind == TokenKind::list || kind == TokenKind::table;
    case TypeCheck::text:
      return kind != TokenKind::numb;
    case TypeCheck::none:
      break;
  }
  return true;
}

}  // namespace

/// Index of the first dictionary entry with this name, or -1.
int CifReader::find_dictionary_name_(const name_field& name) const {
  const reader_state& s = state_;
  const auto begin = s.dictionary_order.begin();
  const auto end = s.dictionary_order.end();
  const auto it = std::lower_bound(begin, end, name.view(), [&s](std::int32_t entry, std::string_view wanted) {
    return s.dictionary[static_cast<std::size_t>(entry)].dictionary_name.view() < wanted;
  });
  if (it == end || s.dictionary[static_cast<std::size_t>(*it)].dictionary_name.view() != name.view()) return -1;
  return *it;
}

/// Writes a warning for every name of the block the dictionary lacks, and with "dtype" for every kind
/// that differs from the dictionary's type; in the order of the item table.
void CifReader::check_block_names_() {
  const reader_state& s = state_;
  for (int i = 0; i < s.name_count; ++i) {
    const item_entry& item = s.items[static_cast<std::size_t>(i)];
    // A column's kind is that of its first value that is one.
    if (s.check_types == Switch::yes && item.item_kind_open) settle_loop_kinds_(item.item_loop);
    const int j = find_dictionary_name_(item.item_name);
    // The name as the CIF spells it (its periods kept), in lower case.
    const name_field spelled = spelled_name_of(item.item_spelling);
    if (j < 0) {
      messages_.write_record(std::string(name_warning_text).append(spelled.view()).append(name_warning_end_text));
    } else if (s.check_types == Switch::yes && !kind_fits(s.dictionary[static_cast<std::size_t>(j)], item.item_kind)) {
      messages_.write_record(std::string(type_warning_text)
                                 .append(kind_text(item.item_kind))
                                 .append(" ")
                                 .append(spelled.view())
                                 .append(type_warning_end_text));
    }
  }
}

}  // namespace cifreader
