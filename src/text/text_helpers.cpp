// Text routines on fixed-length fields.
#include "text/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace text {

int trimmed_length(std::string_view text) {
  // Fields are mostly blank padding, passed eight characters at a time.
  constexpr char eight_blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t n = text.size();
  while (n >= 8 && std::memcmp(text.data() + n - 8, eight_blanks, 8) == 0) n -= 8;
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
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
