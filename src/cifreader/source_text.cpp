// Loading: one pass over the bytes for lines beyond the record width, which are then cut in place.
#include "cifreader/source_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "cifreader/byte_scan.h"

namespace cifreader {

namespace {

/// Length of the line [begin, end) without the "\r" of a "\r\n" ending at `end`.
std::size_t content_length(const char* begin, const char* end, const char* text_end) {
  std::size_t length = static_cast<std::size_t>(end - begin);
  if (end < text_end && length > 0 && end[-1] == '\r') --length;  // `end` holds the "\n"
  return length;
}

/// Drops a UTF-8 byte-order mark at the start, and turns every lone "\r" (no "\n" after it) into
/// "\n": from here on a line ends at "\n" or "\r\n" only. Text without "\r" is looked at once.
void mend_line_ends(platform::FileBytes& bytes) {
  const std::string_view whole = bytes.view();
  if (whole.size() >= 3 && whole.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    std::memmove(bytes.data(), bytes.data() + 3, whole.size() - 3);
    bytes.shorten(whole.size() - 3);
  }
  const std::size_t size = bytes.view().size();
  char* const data = bytes.data();
  for (std::size_t at = 0; at < size;) {
    void* found = std::memchr(data + at, '\r', size - at);
    if (found == nullptr) break;
    char* const r = static_cast<char*>(found);
    at = static_cast<std::size_t>(r - data) + 1;
    if (at == size || data[at] != '\n') *r = '\n';
  }
}

}  // namespace

void SourceText::load(platform::FileBytes bytes) {
  clear();
  bytes_ = std::move(bytes);
  mend_line_ends(bytes_);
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
      const std::uint32_t ends = Bytes16(p).equal_to('\n');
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

  // Cut in place: each long line keeps its first record_width characters.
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
      if (found != nullptr) data[out++] = '\n';
    }
    in = found != nullptr ? line_end + 1 : size;
  }
  bytes_.shorten(out);
}

void SourceText::clear() {
  bytes_ = platform::FileBytes();
  cut_lines_.clear();
}

}  // namespace cifreader
