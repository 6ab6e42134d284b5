// Eight characters at a time: byte masks for word ends, letter case and the folding of names.
#pragma once

#include <cstdint>

namespace byte_chunks {

/// The character in every byte of a 64-bit word.
constexpr std::uint64_t every_byte(char c) { return 0x0101010101010101ull * static_cast<unsigned char>(c); }

/// The high bit of each byte of `x` that is zero, and no other bit.
constexpr std::uint64_t zero_bytes(std::uint64_t x) {
  constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7full;
  return ~(((x & low_bits) + low_bits) | x | low_bits);
}

/// The high bit of each byte of `x` that lies from `first` to `last` (both below 0x80), and no other bit.
constexpr std::uint64_t bytes_between(std::uint64_t x, char first, char last) {
  constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7full;
  const std::uint64_t low = x & low_bits;
  const std::uint64_t from_first = low + every_byte(static_cast<char>(0x80 - first));  // high bit: low >= first
  const std::uint64_t beyond_last = low + every_byte(static_cast<char>(0x7f - last));  // high bit: low > last
  return from_first & ~beyond_last & ~x & ~low_bits;
}

/// The high bit of each byte of `x` that is one of A to Z, and no other bit.
constexpr std::uint64_t capital_letters(std::uint64_t x) { return bytes_between(x, 'A', 'Z'); }

static_assert(zero_bytes(0x0011002233000044ull) == 0x8000800000808000ull);
static_assert(bytes_between(0x617a607b415a80e1ull, 'a', 'z') == 0x8080000000000000ull);  // 'a' 'z' only
static_assert(capital_letters(0x415a405b617a80c1ull) == 0x8080000000000000ull);          // 'A' 'Z' only

}  // namespace byte_chunks
