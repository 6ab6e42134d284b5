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

/// The high bit of each byte of `x` that is one of A to Z, and no other bit.
constexpr std::uint64_t capital_letters(std::uint64_t x) {
  constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7full;
  const std::uint64_t low = x & low_bits;
  const std::uint64_t from_a = low + every_byte(static_cast<char>(0x80 - 'A'));    // high bit: low >= 'A'
  const std::uint64_t beyond_z = low + every_byte(static_cast<char>(0x7f - 'Z'));  // high bit: low > 'Z'
  return from_a & ~beyond_z & ~x & ~low_bits;
}

/// The high bit of each byte of `x` that is one of a to z, and no other bit.
constexpr std::uint64_t small_letters(std::uint64_t x) {
  constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7full;
  const std::uint64_t low = x & low_bits;
  const std::uint64_t from_a = low + every_byte(static_cast<char>(0x80 - 'a'));     // high bit: low >= 'a'
  const std::uint64_t beyond_z = low + every_byte(static_cast<char>(0x7f - 'z'));  // high bit: low > 'z'
  return from_a & ~beyond_z & ~x & ~low_bits;
}

static_assert(zero_bytes(0x0011002233000044ull) == 0x8000800000808000ull);
static_assert(small_letters(0x617a607b415a80e1ull) == 0x8080000000000000ull);  // 'a' 'z' only
static_assert(capital_letters(0x415a405b617a80c1ull) == 0x8080000000000000ull);  // 'A' 'Z' only

}  // namespace byte_chunks
