// One whole run of the real cif2kavel binary: the files it is given, the replies it reads, the
// console it must print and every file it must leave. The case directories and the generated
// cases are both read into rows of this one type and go through the same runner and checker.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace e2e {

/// Names and bytes. A name ending in "/" is a directory (with no bytes); a name starting with
/// "../" stands beside the working directory rather than in it.
using Files = std::map<std::string, std::string>;

struct WholeRun {
  std::string name;
  Files given;                         // put into the empty working directory
  std::string replies;                 // piped to stdin
  std::string console;                 // the exact stdout
  Files left;                          // everything in and beside the working directory afterwards
  test_support::ChildLimits limits{};  // set before the binary starts, such as a file-size limit
  int status = 0;                      // the exit status: 1 after the reader's fatal stop and the memory message
};

/// How gtest names a case in its listings.
void PrintTo(const WholeRun& run, std::ostream* out);

struct RunResult {
  std::string stdout_bytes;
  std::string stderr_bytes;
  int exit_status = -1;  // -1 when it did not end normally within the time bound
  Files files;           // as WholeRun::left
};

/// Makes a temporary directory holding `given` in a subdirectory called work, runs the binary
/// there with `replies` on stdin (for at most 30 seconds, under `limits`), and
/// collects what it printed and every entry it left: regular files by their bytes, directories
/// with their contents, any other kind of entry (a link, a pipe) as its name followed by "@".
RunResult run_binary(const Files& given, const std::string& replies, const test_support::ChildLimits& limits = {});

/// The command that starts the binary: the words of the environment variable CIF2KAVEL_EMULATOR
/// first when it is set (a cross build's emulator is already in the binary's path), then the path.
std::vector<std::string> binary_command();

/// A file of tests/e2e/fixtures.
std::string fixture(const std::string& name);

/// The path of a file of the shared folder beside the project (sample CIFs, today's dictionary).
std::string shared_path(const std::string& name);

/// The generated cases (generated_cases.cpp).
std::vector<WholeRun> generated_cases();

/// `text` with control bytes, bytes beyond ASCII and "\" escaped, and a line break after each "\n"
/// written as "\n": equal texts show equal, and a difference shows where it is.
std::string visible(const std::string& text);

}  // namespace e2e
