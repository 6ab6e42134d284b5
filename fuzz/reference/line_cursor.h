// Kept from the reader before the byte scan, to compare the new one with. Reading a loaded file line by line: the line held, the place reached in it, and the fence.
#pragma once

#include <string_view>

#include "reference/line_store.h"

namespace reference {

/// Lines and columns count from 1. Positions beyond the held line's own end read as blanks, up to
/// the record width.
struct LineCursor {
  const LineStore* store = nullptr;
  /// Lines that may be read from the store: 0 while nothing is loaded.
  int line_count = 0;
  /// Number of the line most recently asked for.
  int current_line = 0;
  /// Number of the line held in `line_buffer`, 0 when none.
  int buffered_line = 0;
  /// The highest line that may be delivered; beyond it fetch_line_ reports the end.
  int fence = 0;
  /// The held line as stored (never padded).
  std::string_view line_buffer;
  /// Column of the last character consumed, 0 to record width + 1.
  int column = 0;

  /// Character of the held line at `position`; a blank beyond the line's end.
  char line_char(int position) const {
    return position >= 1 && position <= static_cast<int>(line_buffer.size())
               ? line_buffer[static_cast<std::size_t>(position - 1)]
               : ' ';
  }
  /// Forgets the held line (the store behind it is about to change).
  void forget_line() {
    line_buffer = {};
    buffered_line = 0;
  }
};

/// Advances current_line and holds that line, column 1; false ("fini") beyond the fence or the
/// file, the held line and column untouched. The line already held is not fetched again, and its
/// column then stays where it was.
bool fetch_line_(LineCursor& cursor);

}  // namespace reference
