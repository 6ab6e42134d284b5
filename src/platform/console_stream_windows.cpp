// Windows: the console on stdin and stdout through the C streams, flushed before every question.
// The console events that end the program are handled on a thread of their own there, which could
// not safely write out output that the program is still adding to.
#include "platform/console.h"
#include "platform/program_stop.h"

namespace platform {

struct StreamConsole::Buffers {};

StreamConsole::StreamConsole(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

StreamConsole::~StreamConsole() = default;

void StreamConsole::write_record(std::string_view record) {
  const std::string bytes = render_record(record);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

std::string StreamConsole::ask(std::string_view prompt_record) {
  const std::string bytes = render_prompt(prompt_record);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  std::fflush(out_);
  std::string line;
  bool got_any = false;
  for (int c = std::fgetc(in_); c != EOF; c = std::fgetc(in_)) {
    got_any = true;
    if (c == '\n') return strip_carriage_return(std::move(line));
    line += static_cast<char>(c);
  }
  if (got_any) return line;  // a last line without "\n" keeps a "\r" of its own
  std::fwrite("\n", 1, 1, out_);
  std::fflush(out_);
  throw InputEnded{};
}

void StreamConsole::flush() { std::fflush(out_); }

}  // namespace platform
