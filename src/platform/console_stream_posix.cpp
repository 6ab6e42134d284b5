// POSIX systems: the console on stdin and stdout with input and output of its own, written out
// only before a read that may wait for the user.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/ending_signals.h"
#include "platform/program_stop.h"

namespace platform {

struct StreamConsole::Buffers {
  static constexpr std::size_t output_room = 1 << 16;
  static constexpr std::size_t read_size = 1 << 16;

  int in = -1;
  std::string input;  // read, and not yet taken from input_start on
  std::size_t input_start = 0;
  bool input_ended = false;
  std::unique_ptr<char[]> output{new char[output_room]};  // not cleared: only bytes added are read
  WaitingOutput waiting;  // the bytes of `output` not yet written, as the signal handler sees them

  // Adds the pieces as one, so that a signal that ends the program shows whole records only.
  void add(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    const std::size_t size = a.size() + b.size() + c.size();
    if (size > output_room - static_cast<std::size_t>(waiting.held)) write_out();
    if (size > output_room) {  // longer than the room: written at once
      std::string bytes;
      bytes.append(a).append(b).append(c);
      write_directly(bytes);
      return;
    }
    char* end = output.get() + waiting.held;
    for (const std::string_view piece : {a, b, c}) {
      if (piece.empty()) continue;
      std::memcpy(end, piece.data(), piece.size());
      end += piece.size();
    }
    std::atomic_signal_fence(std::memory_order_release);  // the bytes are in place before they count
    waiting.held = static_cast<std::sig_atomic_t>(end - output.get());
  }

  // Writes out what is held. The bytes of a write under way count as shown for the handler, which
  // would otherwise write them twice; a write error drops them, as the C streams do.
  void write_out() {
    std::size_t done = static_cast<std::size_t>(waiting.shown);
    const std::size_t held = static_cast<std::size_t>(waiting.held);
    while (done < held) {
      waiting.shown = static_cast<std::sig_atomic_t>(held);
      const ssize_t n = ::write(waiting.descriptor, output.get() + done, held - done);
      if (n < 0 && errno == EINTR) {
        waiting.shown = static_cast<std::sig_atomic_t>(done);
        continue;
      }
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
      waiting.shown = static_cast<std::sig_atomic_t>(done);
    }
    waiting.held = 0;  // first: the handler then finds nothing between shown and held
    waiting.shown = 0;
  }

  void write_directly(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t n = ::write(waiting.descriptor, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Reads what input there is, waiting for it when there is none yet; sets input_ended at its end.
  void read_more() {
    input.erase(0, input_start);
    input_start = 0;
    char room[read_size];
    ssize_t n = 0;
    do {
      n = ::read(in, room, read_size);
    } while (n < 0 && errno == EINTR);
    if (n > 0) input.append(room, static_cast<std::size_t>(n));
    if (n <= 0) input_ended = true;  // end of input, or input that cannot be read
  }
};

StreamConsole::StreamConsole(std::FILE* in, std::FILE* out)
    : in_(in), out_(out), buffers_(std::make_unique<Buffers>()) {
  buffers_->in = ::fileno(in_);
  buffers_->waiting.descriptor = ::fileno(out_);
  buffers_->waiting.bytes = buffers_->output.get();
  install_ending_handler();
  show_at_ending(&buffers_->waiting);
}

StreamConsole::~StreamConsole() {
  flush();
  if (shown_at_ending() == &buffers_->waiting) show_at_ending(nullptr);
}

void StreamConsole::write_record(std::string_view record) {
  if (record.empty()) {
    buffers_->add("\n");
    return;
  }
  const std::string_view spacing = record.front() == '0' ? "\n" : record.front() == '1' ? "\f" : "";
  buffers_->add(spacing, record.substr(1), "\n");
}

std::string StreamConsole::ask(std::string_view prompt_record) {
  Buffers& buffers = *buffers_;
  if (!prompt_record.empty()) buffers.add(prompt_record.substr(1));
  for (;;) {
    const std::size_t end = buffers.input.find('\n', buffers.input_start);
    if (end != std::string::npos) {
      std::string line = buffers.input.substr(buffers.input_start, end - buffers.input_start);
      buffers.input_start = end + 1;
      return strip_carriage_return(std::move(line));
    }
    if (buffers.input_ended) break;
    buffers.write_out();  // the reply may have to be waited for: the question shows first
    buffers.read_more();
  }
  if (buffers.input_start < buffers.input.size()) {
    std::string line = buffers.input.substr(buffers.input_start);  // a last line without "\n" keeps a "\r" of its own
    buffers.input_start = buffers.input.size();
    return line;
  }
  buffers.add("\n");
  buffers.write_out();
  throw InputEnded{};
}

void StreamConsole::flush() { buffers_->write_out(); }

}  // namespace platform
