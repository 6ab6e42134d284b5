// Console rendering: the bytes that records and prompts become.
#include "platform/console.h"

namespace platform {

// Turns a record into output bytes by reading its first character as a spacing code that is never
// printed itself: "0Done" becomes a newline, "Done" and a newline, while an empty record becomes a
// bare newline.
std::string render_record(std::string_view record) {
  if (record.empty()) return "\n";
  std::string bytes;
  bytes.reserve(record.size() + 1);
  switch (record.front()) {
    case '0':
      bytes += '\n';
      break;
    case '1':
      bytes += '\f';
      break;
    default:
      break;
  }
  bytes.append(record.substr(1));
  bytes += '\n';
  return bytes;
}

std::string render_prompt(std::string_view record) {
  if (record.empty()) return {};
  return std::string(record.substr(1));
}

std::string strip_carriage_return(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace platform
