// Running a program as a child process: its own working directory, its standard streams from and
// to files, and a time bound after which it is killed. No shell is involved.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

/// Limits set in the child before the program starts (POSIX systems; ignored elsewhere).
struct ChildLimits {
  std::uint64_t address_space = 0;  // bytes of address space; 0 for no limit
  std::uint64_t file_size = 0;      // bytes a file may grow to; 0 for no limit. The signal of a
                                    // write beyond it is ignored, so that the write fails instead.
};

struct ChildCommand {
  std::vector<std::string> program_and_arguments;  // the program's path first, run as it is
  std::string directory;                           // its working directory; empty for ours
  std::string stdin_path;                          // empty for the null device (or the pipe)
  std::string stdout_path;                         // created or truncated; empty for the null device
  std::string stderr_path;                         // likewise
  ChildLimits limits{};
  bool stdin_pipe = false;  // stdin is a pipe fed by write_stdin, in place of stdin_path
};

struct ChildEnd {
  bool started = false;    // false when the program could not be started at all
  bool timed_out = false;  // killed when its time bound ran out
  bool exited = false;     // ended by returning or exiting, with exit_status
  int exit_status = -1;
  int signal = 0;  // POSIX systems: the signal that ended it, when it did not exit
};

/// One running child. Destroying it kills the child if it still runs and waits for it.
class ChildProcess {
 public:
  explicit ChildProcess(const ChildCommand& command);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const;
  /// True while the child has not ended.
  bool running();
  /// Writes `bytes` to the child's stdin pipe; false when there is none or the write failed.
  bool write_stdin(const std::string& bytes);
  /// Closes the stdin pipe: the child reads end of input.
  void close_stdin();
  /// Sends `signal` to the child (POSIX systems; false elsewhere or when it has ended).
  bool send_signal(int signal);
  /// Stops the child where it is and returns once it has stopped (POSIX systems); false when it
  /// has ended instead, or elsewhere.
  bool pause();
  /// Lets a paused child go on; a signal sent while it was paused is delivered before it runs on.
  void resume();
  /// What the child's open descriptors lead to, as the system names them (Linux, through /proc:
  /// an unnamed file shows as its directory + "/#" and a number + " (deleted)"); none elsewhere.
  std::vector<std::string> open_files();
  /// Waits for the child's end, killing it when `bound` runs out first. Once only.
  ChildEnd wait(std::chrono::milliseconds bound);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Starts `command` and waits for its end within `bound`.
ChildEnd run_child(const ChildCommand& command, std::chrono::milliseconds bound);

/// The words of a command prefix, split at blanks and at ";" (as CMake writes a list).
std::vector<std::string> split_command_prefix(const std::string& text);

}  // namespace test_support
