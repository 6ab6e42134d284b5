// Kept from the reader before the byte scan, to compare the new one with. Indexing the lines of a loaded file.
#include "reference/line_store.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace reference {

void LineStore::load(platform::FileBytes bytes) {
  clear();
  bytes_ = std::move(bytes);
  const char* const data = bytes_.view().data();
  const std::size_t size = bytes_.view().size();
  wide_ = size > std::numeric_limits<std::uint32_t>::max();
  // Counted first, so that the index is allocated once at its size. The compiler turns the inner
  // loop into 16-byte compares; a 16-bit sum per block keeps it from widening every byte to 64 bits.
  std::size_t newlines = 0;
  for (std::size_t block = 0; block < size; block += 65535) {
    const std::size_t block_end = std::min<std::size_t>(size, block + 65535);
    std::uint16_t in_block = 0;
    for (std::size_t i = block; i < block_end; ++i)
      in_block = static_cast<std::uint16_t>(in_block + (data[i] == '\n' ? 1 : 0));
    newlines += in_block;
  }
  const std::size_t lines = newlines + (size > 0 && data[size - 1] != '\n' ? 1 : 0);
  if (wide_) {
    wide_starts_.reserve(lines);
  } else {
    starts_.reserve(lines);
  }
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
    if (length > static_cast<std::size_t>(record_width)) cut_lines_.push_back(static_cast<int>(count_));
    begin = end + 1;
  }
}

void LineStore::clear() {
  bytes_ = platform::FileBytes();
  starts_.clear();
  starts_.shrink_to_fit();
  wide_starts_.clear();
  wide_starts_.shrink_to_fit();
  cut_lines_.clear();
  count_ = 0;
  wide_ = false;
}

}  // namespace reference
