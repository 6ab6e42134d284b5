// Loading: one pass over the bytes for lines beyond the record width, which are then cut in place.
#include "cifreader/source_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "cifreader/byte_chunks.h"

namespace {

using byte_chunks::every_byte;
using byte_chunks::zero_bytes;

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
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time; a 16-bit sum per run of words keeps the adds narrow.
    while (end - p >= 8) {
      std::uint64_t sum = 0;
      for (int words = 0; words < 255 && end - p >= 8; ++words, p += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, 8);
        sum += zero_bytes(chunk ^ every_byte('\n')) >> 7;  // 1 in each byte that held "\n"
      }
      sum = (sum & 0x00ff00ff00ff00ffull) + ((sum >> 8) & 0x00ff00ff00ff00ffull);
      count += static_cast<std::size_t>((sum * 0x0001000100010001ull) >> 48);
    }
  }
  for (; p < end; ++p) count += *p == '\n' ? 1 : 0;
  return count;
}

void SourceText::load(platform::FileBytes bytes) {
  clear();
  bytes_ = std::move(bytes);
  const std::string_view all = bytes_.view();
  const char* const begin = all.data();
  const char* const end = begin + all.size();

  // Lines are found eight bytes at a time. Only a line end more than a record away from the line's
  // start needs a look; the lines between are short by construction.
  const char* line_start = begin;
  int line = 1;
  const char* p = begin;
  bool any_long = false;
  while (p < end) {
    if (end - p >= 8 && p + 8 - line_start <= record_width) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, p, 8);
      std::uint64_t ends = zero_bytes(chunk ^ every_byte('\n'));
      if (ends == 0) {
        p += 8;
        continue;
      }
      // Every line end in the chunk starts a line no longer than the chunk's rest.
      const int count = std::popcount(ends);
      line += count;
      line_start = p + (63 - std::countl_zero(ends)) / 8 + 1;
      p += 8;
      continue;
    }
    const char* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* line_end = newline != nullptr ? newline : end;
    if (content_length(line_start, line_end, end) > static_cast<std::size_t>(record_width)) {
      cut_lines_.push_back(line);
      any_long = true;
    }
    if (newline == nullptr) break;
    ++line;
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
    const std::size_t line_end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data)
                                                  : size;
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
