// Text routines on fixed-length fields.
#include "text/text_helpers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/byte_chunks.h"

int trimmed_length(std::string_view text) {
  int n = static_cast<int>(text.size());
  while (n > 0 && text[static_cast<std::size_t>(n - 1)] == ' ') --n;
  return n;
}

void left_justify(std::span<char> text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  if (blanks == 0) return;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(blanks), text.end(), text.begin());
  std::fill(text.end() - static_cast<std::ptrdiff_t>(blanks), text.end(), ' ');
}

namespace {

/// Flips the case of the letters from `first` to `last`, eight characters at a time, then one by one.
void flip_case(std::span<char> text, char first, char last) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, text.data() + i, 8);
      chunk ^= byte_chunks::bytes_between(chunk, first, last) >> 2;  // 'a' ^ 'A' is 0x20, the high bit >> 2
      std::memcpy(text.data() + i, &chunk, 8);
    }
  }
  for (; i < text.size(); ++i) {
    if (text[i] >= first && text[i] <= last) text[i] = static_cast<char>(text[i] ^ 0x20);
  }
}

}  // namespace

void make_upper(std::span<char> text) { flip_case(text, 'a', 'z'); }

void make_lower(std::span<char> text) { flip_case(text, 'A', 'Z'); }

void show_message(platform::Console& console, std::string_view text) { console.write_record(text); }

std::size_t utf8_cut_length(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Back from the first byte left out over at most three continuation bytes to a leading byte.
  std::size_t lead = limit;
  while (lead > 0 && limit - lead < 3 && (byte(lead) & 0xC0) == 0x80) --lead;
  if (lead == limit) return limit;
  const unsigned char first = byte(lead);
  const std::size_t length = first >= 0xF0 && first <= 0xF7 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return first >= 0xC0 && first <= 0xF7 && lead + length > limit ? lead : limit;
}
