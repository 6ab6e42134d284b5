// Token kinds as words, the search for a text field's closing line, and plain words counted
// sixteen bytes at a time.
#include "cifreader/tokenizer.h"

#include <array>

#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
#include <emmintrin.h>
#endif

std::string_view kind_text(TokenKind kind) {
  switch (kind) {
    case TokenKind::name:
      return "name";
    case TokenKind::numb:
      return "numb";
    case TokenKind::char_:
      return "char";
    case TokenKind::text:
      return "text";
    case TokenKind::data:
      return "data";
    case TokenKind::loop:
      return "loop";
    case TokenKind::fini:
      return "fini";
    case TokenKind::null:
      return "null";
    case TokenKind::unset:
      break;
  }
  return "    ";
}

bool skip_text_field_(TextCursor& cursor) {
  const char* const opening = cursor.at;
  const char* const end = cursor.end;
  // The closing line is the first ";" that a line end stands right before; a ";" is rare in a
  // field, so they are looked for first and the lines between counted after.
  for (const char* p = opening + 1; p < end;) {
    const void* found = std::memchr(p, ';', static_cast<std::size_t>(end - p));
    if (found == nullptr) break;
    const char* const semicolon = static_cast<const char*>(found);
    if (semicolon[-1] == '\n') {
      cursor.line += static_cast<int>(count_line_ends(opening, semicolon));
      cursor.at = semicolon + 1;
      cursor.before_line = false;
      return true;
    }
    p = semicolon + 1;
  }
  // Every line after the opening one was looked at, and then one more.
  cursor.line += static_cast<int>(count_line_ends(opening, end)) + (end[-1] == '\n' ? 0 : 1);
  cursor.at = end;
  cursor.before_line = false;
  return false;
}

#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
namespace {

/// Number of one bits in each byte value.
constexpr auto bits_in_byte = [] {
  std::array<std::uint8_t, 256> bits{};
  for (unsigned i = 0; i < 256; ++i) bits[i] = static_cast<std::uint8_t>((i & 1) + bits[i >> 1]);
  return bits;
}();

int ones(std::uint32_t x) { return bits_in_byte[x & 0xff] + bits_in_byte[(x >> 8) & 0xff]; }

}  // namespace
#endif

int skip_plain_stretch_(TextCursor& cursor, char& last_first_char) {
#if defined(__SSE2__) && !defined(CIF2KAVEL_NO_SIMD)
  if (cursor.before_line) return 0;
  const char* const begin = cursor.at;
  const char* const end = cursor.end;
  const char* p = begin;
  const char* last_start = nullptr;      // the start of the last word seen
  const char* previous_start = nullptr;  // and of the one before it
  int words = 0;
  int lines = 0;
  std::uint32_t after_blank = 1;  // the byte before `p` ends a token (bit 0 of the next chunk)
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto match = [&chunk](char c) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c))));
    };
    const std::uint32_t line_feeds = match('\n');
    const std::uint32_t returns = match('\r');
    // A name, a comment, a quoted string or a text field may begin here, or a "\r" that is no
    // line end (or whose "\n" is in the next chunk): the words stop before this chunk.
    const std::uint32_t marks = match('_') | match('#') | match('\'') | match('"') | match(';');
    if (marks != 0 || (returns & ~(line_feeds >> 1)) != 0) break;
    const std::uint32_t blanks = match(' ') | match('\t') | line_feeds | returns;
    const std::uint32_t starts = ~blanks & ((blanks << 1) | after_blank) & 0xffff;
    if (starts != 0) {
      const int highest = 31 - std::countl_zero(starts);
      const std::uint32_t others = starts & ~(1u << highest);
      previous_start = others != 0 ? p + (31 - std::countl_zero(others)) : last_start;
      last_start = p + highest;
      words += ones(starts);
    }
    lines += ones(line_feeds);
    after_blank = (blanks >> 15) & 1;
    p += 16;
  }
  if (words == 0) return 0;
  if (after_blank == 0) {
    // The last word may go on beyond the stretch: it is read again by the token after.
    --words;
    if (words == 0) return 0;
    cursor.at = last_start;
    cursor.before_line = false;
    last_first_char = *previous_start;
  } else {
    // The stretch ends after a blank or a line end: a line end leaves the next line to be entered.
    cursor.at = p;
    cursor.before_line = p[-1] == '\n';
    if (cursor.before_line) --lines;
    last_first_char = *last_start;
  }
  cursor.line += lines;
  return words;
#else
  (void)cursor;
  (void)last_first_char;
  return 0;
#endif
}
