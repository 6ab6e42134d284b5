// Finding and counting line ends sixteen bytes at a time: the passes over whole files.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace line_ends {

/// The bytes that hold "\n" among the 16 at `p`, one bit each (bit i for byte i).
inline std::uint32_t mask16(const char* p) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
#else
  std::uint32_t mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<std::uint32_t>(p[i] == '\n') << i;
  return mask;
#endif
}

}  // namespace line_ends
