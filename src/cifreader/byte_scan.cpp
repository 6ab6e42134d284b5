// The loops of the sixteen-byte scans, each with its plain twin.
#include "cifreader/byte_scan.h"

#include <array>
#include <bit>

namespace cifreader {

#ifdef CIF2KAVEL_SSE2_SCANS
namespace {

/// Number of one bits in each byte value. On the x86-64 baseline std::popcount has no instruction
/// of its own, and the table makes the block scan about a quarter faster.
constexpr auto bits_in_byte = [] {
  std::array<std::uint8_t, 256> bits{};
  for (unsigned i = 0; i < 256; ++i) bits[i] = static_cast<std::uint8_t>((i & 1) + bits[i >> 1]);
  return bits;
}();

/// The one bits of a sixteen-bit mask.
int ones(std::uint32_t mask) { return bits_in_byte[mask & 0xff] + bits_in_byte[(mask >> 8) & 0xff]; }

}  // namespace
#endif

std::size_t count_line_ends(const char* begin, const char* end) {
  std::size_t count = 0;
  const char* p = begin;
#ifdef CIF2KAVEL_SSE2_SCANS
  // Each byte of a comparison is 0 or -1; subtracting them adds one per line end, and the byte
  // sums are gathered every 255 rounds, before they can overflow.
  const __m128i newline = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    __m128i sums = _mm_setzero_si128();
    for (int rounds = 0; rounds < 255 && end - p >= 16; ++rounds, p += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(chunk, newline));
    }
    const __m128i totals = _mm_sad_epu8(sums, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(totals)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(totals, 8)));
  }
#endif
  for (; p < end; ++p) count += *p == '\n' ? 1 : 0;
  return count;
}

PlainStretch scan_plain_stretch(const char* begin, const char* end) {
  PlainStretch found;
  found.stop = begin;
#ifdef CIF2KAVEL_SSE2_SCANS
  const char* p = begin;
  std::uint32_t after_blank = 1;  // the byte before `p` ends a token (bit 0 of the next chunk)
  while (end - p >= 16) {
    const Bytes16 chunk(p);
    const std::uint32_t line_feeds = chunk.equal_to('\n');
    const std::uint32_t returns = chunk.equal_to('\r');
    // A name, a comment, a quoted string or a text field may begin here, or a "\r" that is no
    // line end (or whose "\n" is in the next chunk): the stretch stops before this chunk.
    const std::uint32_t marks =
        chunk.equal_to('_') | chunk.equal_to('#') | chunk.equal_to('\'') | chunk.equal_to('"') | chunk.equal_to(';');
    if (marks != 0 || (returns & ~(line_feeds >> 1)) != 0) break;
    const std::uint32_t blanks = chunk.equal_to(' ') | chunk.equal_to('\t') | line_feeds | returns;
    const std::uint32_t starts = ~blanks & ((blanks << 1) | after_blank) & 0xffff;
    if (starts != 0) {
      const int highest = 31 - std::countl_zero(starts);
      const std::uint32_t others = starts & ~(1u << highest);
      found.previous_start = others != 0 ? p + (31 - std::countl_zero(others)) : found.last_start;
      found.last_start = p + highest;
      found.words += ones(starts);
    }
    found.lines += ones(line_feeds);
    after_blank = (blanks >> 15) & 1;
    p += 16;
  }
  found.stop = p;
  found.ends_blank = after_blank != 0;
#else
  (void)end;
#endif
  return found;
}

}  // namespace cifreader
