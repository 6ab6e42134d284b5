// Indexing the lines of a loaded file.
#include "platform/line_store.h"

#include <cstring>
#include <limits>

namespace platform {

// Takes over a file's text and indexes where each line begins, with 32-bit offsets unless the size
// exceeds their range; each load first drops the earlier text and index.
void LineStore::load(std::string contents) {
  clear();
  contents_ = std::move(contents);
  const char* const data = contents_.data();
  const std::size_t size = contents_.size();
  wide_ = size > std::numeric_limits<std::uint32_t>::max();
  std::size_t begin = 0;
  while (begin < size) {
    if (wide_) {
      wide_starts_.push_back(begin);
    } else {
      starts_.push_back(static_cast<std::uint32_t>(begin));
    }
    ++count_;
    const void* newline = std::memchr(data + begin, '\n', size - begin);
    const std::size_t end = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - data) : size;
    std::size_t length = end - begin;
    if (newline && length > 0 && data[end - 1] == '\r') --length;
    // count_ is already raised, so the line numbers kept here start at 1.
    if (length > static_cast<std::size_t>(record_width)) cut_lines_.push_back(static_cast<int>(count_));
    // For "ab\r\nc" the starts are 0 and 4; a newline at the very end opens no further line.
    begin = end + 1;
  }
}

void LineStore::clear() {
  contents_.clear();
  contents_.shrink_to_fit();
  starts_.clear();
  starts_.shrink_to_fit();
  wide_starts_.clear();
  wide_starts_.shrink_to_fit();
  cut_lines_.clear();
  count_ = 0;
  wide_ = false;
}

}  // namespace platform
