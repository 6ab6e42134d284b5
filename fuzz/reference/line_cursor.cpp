// Kept from the reader before the byte scan, to compare the new one with. Fetching the lines of the line store one by one, within the fence.
#include "reference/line_cursor.h"

namespace reference {

bool fetch_line_(LineCursor& cursor) {
  ++cursor.current_line;
  if (cursor.current_line == cursor.buffered_line) return true;
  if (cursor.current_line > cursor.fence || cursor.current_line > cursor.line_count || cursor.current_line < 1) {
    return false;
  }
  cursor.line_buffer = cursor.store->line(cursor.current_line);
  cursor.column = 1;
  cursor.buffered_line = cursor.current_line;
  return true;
}

}  // namespace reference
