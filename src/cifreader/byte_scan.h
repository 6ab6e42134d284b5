// The scans that look at sixteen or eight bytes at once, each beside its plain twin that looks at
// one byte at a time. The SSE2 forms are taken where the processor has SSE2 and the build does not
// define CIF2KAVEL_NO_SIMD; every other build takes the twins, which give the same results.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
#include <emmintrin.h>
#define CIF2KAVEL_SSE2_SCANS 1
#endif

namespace cifreader {

/// Sixteen bytes loaded once and compared with one character after another.
class Bytes16 {
 public:
  explicit Bytes16(const char* p) {
#ifdef CIF2KAVEL_SSE2_SCANS
    bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
#else
    std::memcpy(bytes_, p, sizeof bytes_);
#endif
  }

  /// The bytes equal to `c`, one bit each (bit i for byte i).
  std::uint32_t equal_to(char c) const {
#ifdef CIF2KAVEL_SSE2_SCANS
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c))));
#else
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i) mask |= static_cast<std::uint32_t>(bytes_[i] == c) << i;
    return mask;
#endif
  }

 private:
#ifdef CIF2KAVEL_SSE2_SCANS
  __m128i bytes_;
#else
  char bytes_[16];
#endif
};

/// The first position from `p` that holds a byte below "!" (or `end`). Eight bytes are examined at
/// a time where the words are little-endian.
inline const char* first_control_or_blank(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, p, 8);
      // The lowest marked byte is the first below "!" (borrows only run upwards from it).
      const std::uint64_t low = (chunk - 0x2121212121212121ull) & ~chunk & 0x8080808080808080ull;
      if (low != 0) return p + std::countr_zero(low) / 8;
    }
  }
  for (; p < end; ++p) {
    if (static_cast<unsigned char>(*p) <= ' ') break;
  }
  return p;
}

/// Number of "\n" in [begin, end).
std::size_t count_line_ends(const char* begin, const char* end);

/// What scan_plain_stretch found: the sixteen-byte chunks from the start that hold nothing but
/// words, blanks, tabs and line ends.
struct PlainStretch {
  /// Where the chunks end.
  const char* stop = nullptr;
  /// The words that begin in them, and the line ends they hold.
  int words = 0;
  int lines = 0;
  /// The start of the last word, and of the one before it (nothing when there is none).
  const char* last_start = nullptr;
  const char* previous_start = nullptr;
  /// The last byte of the chunks is a blank, a tab or a line end.
  bool ends_blank = true;
};

/// Passes over whole sixteen-byte chunks from `begin` as long as they hold no "_", "#", quote,
/// ";" or "\r" that is not the first half of a "\r\n"; `begin` is taken to follow a blank. The
/// twin finds no words (`words` 0): the caller then reads the words one by one.
PlainStretch scan_plain_stretch(const char* begin, const char* end);

}  // namespace cifreader
