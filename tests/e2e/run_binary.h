// Runs the real cif2kavel binary in a fresh directory with piped replies.
#pragma once

#include <map>
#include <string>

namespace e2e {

struct RunResult {
  std::string stdout_bytes;
  int exit_status = -1;                      // -1 when it did not end normally within the time bound
  std::map<std::string, std::string> files;  // every regular file left in the directory
};

/// Makes a temporary directory holding `given`, runs the binary there with `replies` on stdin
/// (at most `seconds` long), and collects what it printed and the files it left. `limits` are
/// shell commands run first in the binary's shell, such as "ulimit -f 4".
RunResult run_binary(const std::map<std::string, std::string>& given, const std::string& replies, int seconds = 30,
                     const std::string& limits = "");

}  // namespace e2e
