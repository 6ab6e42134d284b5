// Kept from the reader before the byte scan, to compare the new one with. Data names as the reader compares them: folded to lower case and cut to their first 32 characters.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "dialogue/records/fixed_text.h"

namespace reference {

/// A data name folded to lower case and cut to its significant characters.
using name_field = FixedText<data_name_length>;

/// The text cut or blank-padded to 80 characters, the letters A-Z before its first blank turned into a-z.
FixedText<80> fold_name_(std::string_view text);

/// The first 32 characters of fold_name_(name): the name as the item table holds it.
name_field folded_name_(std::string_view name);

/// Equality of two folded names, compared as four eight-byte words (loop walks compare many names).
inline bool same_name(const name_field& a, const name_field& b) {
  static_assert(data_name_length == 32);
  std::uint64_t x[4];
  std::uint64_t y[4];
  std::memcpy(x, a.data(), sizeof x);
  std::memcpy(y, b.data(), sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

}  // namespace reference
