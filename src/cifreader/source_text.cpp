// Loading: one pass over the bytes for lines beyond the record width, which are then cut in place.
#include "cifreader/source_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
#include <emmintrin.h>
#endif

namespace {

/// The bytes that hold "\n" among the 16 at `p`, one bit each (bit i for byte i).
std::uint32_t line_end_mask16(const char* p) {
#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
#else
  std::uint32_t mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<std::uint32_t>(p[i] == '\n') << i;
  return mask;
#endif
}

/// Length of the line [begin, end) without the "\r" of a "\r\n" ending at `end`.
std::size_t content_length(const char* begin, const char* end, const char* text_end) {
  std::size_t length = static_cast<std::size_t>(end - begin);
  if (end < text_end && length > 0 && end[-1] == '\r') --length;  // `end` holds the "\n"
  return length;
}

}  // namespace

std::size_t count_line_ends(const char* begin, const char* end) {
  std::size_t count = 0;
  const char* p = begin;
#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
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

void SourceText::load(platform::FileBytes bytes) {
  clear();
  bytes_ = std::move(bytes);
  const std::string_view all = bytes_.view();
  const char* const begin = all.data();
  const char* const end = begin + all.size();

  // Lines are found sixteen bytes at a time. Only a line end more than a record away from the
  // line's start needs a look; the lines between are short by construction. Lines are numbered
  // only for the long ones, counting on from the last one numbered.
  const char* line_start = begin;
  const char* numbered_up_to = begin;
  int line_number = 1;
  const char* p = begin;
  bool any_long = false;
  while (p < end) {
    if (end - p >= 16 && p + 16 - line_start <= record_width) {
      const std::uint32_t ends = line_end_mask16(p);
      if (ends != 0) line_start = p + (31 - std::countl_zero(ends)) + 1;
      p += 16;
      continue;
    }
    const char* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* line_end = newline != nullptr ? newline : end;
    if (content_length(line_start, line_end, end) > static_cast<std::size_t>(record_width)) {
      line_number += static_cast<int>(count_line_ends(numbered_up_to, line_start));
      numbered_up_to = line_start;
      cut_lines_.push_back(line_number);
      any_long = true;
    }
    if (newline == nullptr) break;
    line_start = newline + 1;
    p = line_start;
  }
  if (!any_long) return;

  // Cut in place: each long line keeps its first record_width characters. A kept last character
  // "\r" stays part of the line, so such a line ends in "\r\n" (the cut frees the room for it).
  char* const data = bytes_.data();
  std::size_t out = 0;
  std::size_t in = 0;
  const std::size_t size = all.size();
  while (in < size) {
    const void* found = std::memchr(data + in, '\n', size - in);
    const std::size_t line_end =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    const std::size_t length = content_length(data + in, data + line_end, data + size);
    if (length <= static_cast<std::size_t>(record_width)) {
      const std::size_t whole = (found != nullptr ? line_end + 1 : line_end) - in;
      std::memmove(data + out, data + in, whole);
      out += whole;
    } else {
      std::memmove(data + out, data + in, record_width);
      out += record_width;
      if (found != nullptr) {
        if (data[out - 1] == '\r') data[out++] = '\r';
        data[out++] = '\n';
      }
    }
    in = found != nullptr ? line_end + 1 : size;
  }
  bytes_.shorten(out);
}

void SourceText::clear() {
  bytes_ = platform::FileBytes();
  cut_lines_.clear();
}
