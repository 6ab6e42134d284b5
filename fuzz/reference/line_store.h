// Kept from the reader before the byte scan, to compare the new one with. The in-memory line store: one copy of a file's bytes and the start of every line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

namespace reference {

/// Lines numbered from 1. A line ends at "\n"; one "\r" before it belongs to the line end.
/// Records are presented cut to `record_width`; nothing is padded in storage.
class LineStore {
 public:
  /// The longest line CIF 1.1 allows.
  static constexpr int record_width = 2048;

  /// Takes the file's bytes and indexes its lines; replaces what was held before.
  void load(platform::FileBytes bytes);
  void load(std::string contents) { load(platform::FileBytes(std::move(contents))); }
  void clear();

  int line_count() const { return static_cast<int>(count_); }

  /// Line n (1 to line_count) cut to record_width, without its line end.
  std::string_view line(int n) const {
    const std::string_view contents = bytes_.view();
    const std::size_t index = static_cast<std::size_t>(n - 1);
    const std::size_t begin = start_of(index);
    std::size_t end = index + 1 < count_ ? start_of(index + 1) - 1 : contents.size();
    if (index + 1 == count_ && end > begin && contents[end - 1] == '\n') --end;  // the last line's own "\n"
    if (end < contents.size() && end > begin && contents[end - 1] == '\r') --end;
    return contents.substr(begin, std::min<std::size_t>(end - begin, record_width));
  }

  /// Numbers of the lines longer than record_width, in order.
  const std::vector<int>& cut_lines() const { return cut_lines_; }

 private:
  std::size_t start_of(std::size_t index) const { return wide_ ? wide_starts_[index] : starts_[index]; }

  platform::FileBytes bytes_;
  // Line starts as 32-bit offsets; files of 4 GiB and more use the wide table instead.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint64_t> wide_starts_;
  std::size_t count_ = 0;
  bool wide_ = false;
  std::vector<int> cut_lines_;
};

}  // namespace reference
