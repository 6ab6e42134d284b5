// Line-oriented console: records whose first character is a line-spacing character.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/message_sink.h"

namespace platform {

/// The bytes that one console record becomes on stdout, newline included.
std::string render_record(std::string_view record);

/// The bytes of a prompt record: the first character dropped, no newline.
std::string render_prompt(std::string_view record);

/// Removes one "\r" at the end of a reply line that ended with "\n".
std::string strip_carriage_return(std::string line);

/// The console: messages, and prompts that wait for a reply.
class Console : public MessageSink {
 public:
  /// Writes the prompt left open and returns the reply line (without "\r\n").
  /// At end of input writes "\n" and throws InputEnded.
  virtual std::string ask(std::string_view prompt_record) = 0;
};

/// The real console on stdin and stdout. On POSIX systems it holds its own input and output: what
/// it has written is written out only before a read that may wait for the user (no reply line is
/// left in what it has read), when its room is full, by flush(), and, at a signal that ends the
/// program, before the program ends. At a terminal every prompt therefore shows before its reply
/// is typed; replies piped in cost no write per question.
class StreamConsole final : public Console {
 public:
  StreamConsole(std::FILE* in, std::FILE* out);
  ~StreamConsole() override;
  StreamConsole(const StreamConsole&) = delete;
  StreamConsole& operator=(const StreamConsole&) = delete;
  void write_record(std::string_view record) override;
  std::string ask(std::string_view prompt_record) override;
  /// Writes out everything written so far.
  void flush();

 private:
  struct Buffers;  // the system's own side
  std::FILE* in_;
  std::FILE* out_;
  std::unique_ptr<Buffers> buffers_;
};

}  // namespace platform
