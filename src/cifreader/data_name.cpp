// Data names compared case-insensitively: folded to lower case and cut to 32 characters.
#include "cifreader/data_name.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/byte_chunks.h"

namespace {

using byte_chunks::capital_letters;
using byte_chunks::every_byte;
using byte_chunks::zero_bytes;

}  // namespace

FixedText<folded_text_length> folded_text(std::string_view text) {
  FixedText<folded_text_length> folded(text);
  fold_before_blank(folded.span());
  return folded;
}

name_field name_field_of(std::string_view name) {
  // The first 32 characters of folded_text(name), without the 80-character detour. The block scan
  // folds every name it meets, so eight characters are folded at a time.
  name_field folded;
  const std::size_t n = std::min(folded.size(), name.size());
  char* const out = folded.data();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, name.data() + i, 8);
      const std::uint64_t blanks = zero_bytes(chunk ^ every_byte(' '));
      // Letters from the first blank on stay as they are.
      const std::uint64_t before_blank = blanks == 0 ? ~std::uint64_t{0} : (blanks & (~blanks + 1)) - 1;
      chunk ^= (capital_letters(chunk) & before_blank) >> 2;  // 'A' ^ 'a' is 0x20, the high bit >> 2
      std::memcpy(out + i, &chunk, 8);
      if (blanks != 0) {
        std::memcpy(out + i + 8, name.data() + i + 8, n - i - 8);
        return folded;
      }
    }
  }
  std::memcpy(out + i, name.data() + i, n - i);
  fold_before_blank(std::span<char>(out + i, n - i));
  return folded;
}
