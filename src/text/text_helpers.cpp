// Text routines on fixed-length fields.
#include "text/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace text {

std::size_t trimmed_length(std::string_view text) {
  // Fields are mostly blank padding, passed sixteen and eight characters at a time.
  constexpr std::string_view blanks = "                ";
  static_assert(blanks.size() == 16);
  const auto blank_end = [&text, &blanks](std::size_t n, std::size_t k) {
    return n >= k && std::memcmp(text.data() + n - k, blanks.data(), k) == 0;
  };
  std::size_t n = text.size();
  while (blank_end(n, 16)) n -= 16;
  if (blank_end(n, 8)) n -= 8;
  // Fewer than eight blanks are left at the end: four, two and one take them all.
  if (blank_end(n, 4)) n -= 4;
  if (blank_end(n, 2)) n -= 2;
  if (blank_end(n, 1)) n -= 1;
  return n;
}

void left_justify(std::span<char> text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  if (blanks == 0) return;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(blanks), text.end(), text.begin());
  std::fill(text.end() - static_cast<std::ptrdiff_t>(blanks), text.end(), ' ');
}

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

}  // namespace text
