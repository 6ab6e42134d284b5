// Cutting a text to a number of bytes without splitting a UTF-8 character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text {

/// The bytes of the UTF-8 character that begins at `i`: 1 for ASCII, 2 to 4 for a whole
/// multi-byte character, and 1 for a byte that begins no whole character (a stray continuation
/// byte, a lead byte without all its continuation bytes, an overlong or out-of-range form).
constexpr std::size_t character_length_at(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range the second byte must lie in
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  if (i + length > text.size()) return 1;
  if (byte(i + 1) < low || byte(i + 1) > high) return 1;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 1;
  }
  return length;
}

/// The length of the longest start of `text` that holds at most `limit` bytes and ends after a
/// whole character (character_length_at); for ASCII text min(size, limit).
inline std::size_t whole_characters_length(std::string_view text, std::size_t limit) {
  // ASCII, nearly every label, is cut where the limit falls: eight bytes are tested at once.
  if (limit <= 8 && text.size() >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), 8);
    if ((word & 0x8080808080808080ull) == 0) return limit;
  }
  const std::size_t stop = text.size() < limit ? text.size() : limit;
  std::size_t i = 0;
  while (i < stop && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == stop) return stop;
  while (i < text.size()) {
    const std::size_t next = i + character_length_at(text, i);
    if (next > limit) break;
    i = next;
  }
  return i;
}

/// The start of `text` that whole_characters_length keeps.
inline std::string_view whole_characters(std::string_view text, std::size_t limit) {
  return text.substr(0, whole_characters_length(text, limit));
}

}  // namespace text
