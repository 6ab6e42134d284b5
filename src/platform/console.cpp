// Console rendering, and the console on stdin and stdout.
#include "platform/console.h"

#include "platform/program_stop.h"

namespace platform {

// The first character only sets the spacing and is never printed: "0Atoms" gives "\nAtoms\n",
// "1Atoms" gives "\fAtoms\n", and " Atoms" gives "Atoms\n".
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
  // substr(1) throws std::out_of_range on an empty record, so that case returns first.
  if (record.empty()) return {};
  return std::string(record.substr(1));
}

std::string strip_carriage_return(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

StreamConsole::StreamConsole(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

void StreamConsole::write_record(std::string_view record) {
  const std::string bytes = render_record(record);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

std::string StreamConsole::ask(std::string_view prompt_record) {
  const std::string bytes = render_prompt(prompt_record);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  // The prompt has no newline and main makes stdout fully buffered, so without this flush the read
  // below could wait before the prompt is seen.
  std::fflush(out_);
  std::string line;
  bool got_any = false;
  // The int keeps EOF distinct from a byte of value 255.
  for (int c = std::fgetc(in_); c != EOF; c = std::fgetc(in_)) {
    got_any = true;
    if (c == '\n') return strip_carriage_return(std::move(line));
    line += static_cast<char>(c);
  }
  if (got_any) return line;  // a last line without "\n" keeps a "\r" of its own
  // Ends the line the prompt left open, so that the next record starts on its own line.
  std::fwrite("\n", 1, 1, out_);
  std::fflush(out_);
  throw InputEnded{};
}

void StreamConsole::flush() { std::fflush(out_); }

}  // namespace platform
