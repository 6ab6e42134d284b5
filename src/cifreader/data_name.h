// Data names as the reader compares them: folded to lower case, every "." read as "_", and cut to
// their first 32 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace cifreader {

/// Data names count on their first 32 characters; deliberate, the dictionary relies on it. A
/// longer name that the converter asks for matches only in full (DataName::is_long).
inline constexpr std::size_t data_name_length = 32;

/// A data name folded (folded_char) and cut to its significant characters.
using name_field = text::FixedText<data_name_length>;

/// Every character as a name compares it: A-Z as a-z, "." as "_" (so that a current name such as
/// _cell.length_a is _cell_length_a), every other as it is.
inline constexpr auto folded_chars = [] {
  std::array<char, 256> folded{};
  for (int c = 0; c < 256; ++c) folded[static_cast<std::size_t>(c)] = text::lower_case(static_cast<char>(c));
  folded['.'] = '_';
  return folded;
}();

/// One character of a name as it is compared.
constexpr char folded_char(char c) { return folded_chars[static_cast<unsigned char>(c)]; }

/// Folds the characters before the first blank (folded_char).
constexpr void fold_before_blank(std::span<char> text) {
  for (char& c : text) {
    if (c == ' ') return;
    c = folded_char(c);
  }
}

/// Turns A-Z into a-z in the characters before the first blank, and leaves "." as it is: a name
/// as a message quotes it.
constexpr void lower_before_blank(std::span<char> text) {
  for (char& c : text) {
    if (c == ' ') return;
    c = text::lower_case(c);
  }
}

/// The length of a folded text: a dictionary's "_name" value as it is read.
inline constexpr std::size_t folded_text_length = 80;

/// The text cut or blank-padded to 80 characters, folded before its first blank (folded_char).
text::FixedText<folded_text_length> folded_text(std::string_view text);

/// The first 32 characters of folded_text(name): the name as the item table holds it.
name_field name_field_of(std::string_view name);

/// The name as a message quotes it: its first 32 characters, A-Z before the first blank as a-z,
/// its periods kept.
name_field spelled_name_of(std::string_view name);

/// The hash of a folded name has this many bits: one slot of the block's name index for each value.
inline constexpr int name_hash_bits = 10;
inline constexpr std::uint32_t name_hash_slots = std::uint32_t{1} << name_hash_bits;

/// A value of 0 to name_hash_slots - 1 made of all 32 characters of a folded name, for the block's
/// name index.
constexpr std::uint32_t name_hash(const name_field& name) {
  static_assert(data_name_length == 4 * 8, "the hash takes the name as four eight-byte words");
  std::uint64_t h = 0;
  for (std::size_t word = 0; word < 4; ++word) {
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < 8; ++i) w |= std::uint64_t{static_cast<unsigned char>(name[word * 8 + i])} << (8 * i);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  }
  return static_cast<std::uint32_t>(h >> (64 - name_hash_bits));
}

/// True when two spellings of a name fold alike in full (folded_char on every character).
constexpr bool spells_alike(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (folded_char(a[i]) != folded_char(b[i])) return false;
  }
  return true;
}

/// A data name as asked for: its text as written, folded once (at compile time for a constant).
class DataName {
 public:
  constexpr DataName(std::string_view text) : text_(text), folded_(fold(text)), hash_(name_hash(folded_)) {}  // NOLINT
  constexpr DataName(const char* text) : DataName(std::string_view(text)) {}                                  // NOLINT
  DataName(const std::string& text) : DataName(std::string_view(text)) {}                                     // NOLINT

  constexpr std::string_view text() const { return text_; }
  /// The name folded and cut to 32 characters; for a long name (is_long) the last of them is a
  /// tab, so that it matches no item by its 32 characters alone.
  constexpr const name_field& folded() const { return folded_; }
  constexpr std::uint32_t hash() const { return hash_; }
  /// The name runs past the 32 characters of folded(): an item matches it only when it spells
  /// the whole name alike (spells_alike).
  constexpr bool is_long() const { return text_.size() > data_name_length; }

 private:
  static constexpr name_field fold(std::string_view text) {
    name_field folded(text);
    fold_before_blank(folded.span());
    // A tab, which ends every name and so stands in none, keys a long name apart: no item
    // matches it as it stands, and find_long_item_ compares the whole name.
    if (text.size() > data_name_length) folded[data_name_length - 1] = '\t';
    return folded;
  }

  std::string_view text_;
  name_field folded_;
  std::uint32_t hash_;
};

}  // namespace cifreader
