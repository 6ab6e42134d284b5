// The text of a loaded file as the reader reads it: one copy of its bytes, every line at most the
// record width long.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

namespace cifreader {

/// The longest line CIF 1.1 allows: longer lines are cut to it, with a warning.
inline constexpr int record_width = 2048;

/// A line ends at "\n"; one "\r" right before it belongs to the line end. A lone "\r" ends a line
/// too: it becomes "\n" when the file is loaded, and a UTF-8 byte-order mark at the start is dropped
/// then, so that nothing after the loading meets either. The bytes of a line
/// beyond the record width are dropped when the file is loaded (nothing reads them), so that the
/// tokenizer never has to look for the record's end.
class SourceText {
 public:
  /// Takes the file's bytes and cuts its long lines; replaces what was held before.
  void load(platform::FileBytes bytes);
  void clear();

  std::string_view text() const { return bytes_.view(); }
  /// Numbers of the lines that were longer than the record width, in order.
  const std::vector<int>& cut_lines() const { return cut_lines_; }

 private:
  platform::FileBytes bytes_;
  std::vector<int> cut_lines_;
};

}  // namespace cifreader
