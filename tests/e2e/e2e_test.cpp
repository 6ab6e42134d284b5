// Whole runs of the real binary, one test each: every directory under cases/ and every generated
// case (generated_cases.cpp) becomes a WholeRun, is run in a fresh temporary directory, and must
// end with its exit status (0 unless the case says otherwise), print exactly its console (and
// nothing on stderr) and leave exactly its files, byte for byte.
//
// A case directory holds:
//   replies      what the user types, piped to stdin
//   stdout       the exact console transcript
//   given/       files put into the empty working directory
//   expected/    every file the run must leave besides the unchanged given files
//   shared       files kept once under fixtures/ because several cases use them, one a line:
//                "given/NAME" or "expected/NAME", then the fixture's name when it is not NAME
//                ("given/MINI.CIF mini.cif" puts fixtures/mini.cif into the directory as MINI.CIF);
//                a name starting with "@" is a file of the shared folder beside the project
//                ("given/s.cif @cif-samples/4060310.cif"), and the case is skipped without it
//   directories  names of directories to create in the working directory, one a line
//   status       the exit status when it is not 0
// Only replies and stdout are needed. Any file or directory the run leaves that the case does not
// name, temporary files starting with "." among them, fails the case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"
#include "support/text_lines.h"
#include "whole_run.h"

namespace e2e {
namespace {

using test_support::lines_of;
using test_support::names_in;
using test_support::read_file;

/// The shared files that case directories name and that are not at hand, by case: those cases are skipped.
std::map<std::string, std::string>& missing_shared_files() {
  static std::map<std::string, std::string> missing;
  return missing;
}

WholeRun directory_case(const std::string& name) {
  const std::string dir = E2E_CASES_DIR "/" + name;
  WholeRun run{name, {}, read_file(dir + "/replies"), read_file(dir + "/stdout"), {}};
  Files expected;
  for (const auto& file : names_in(dir + "/given")) run.given[file] = read_file(dir + "/given/" + file);
  for (const auto& file : names_in(dir + "/expected")) expected[file] = read_file(dir + "/expected/" + file);
  for (const auto& line : lines_of(read_file(dir + "/shared"))) {
    std::istringstream words(line);
    std::string place, source;
    if (!(words >> place)) continue;
    words >> source;
    const std::size_t slash = place.find('/');
    const std::string file = place.substr(slash + 1);
    Files& files = place.substr(0, slash) == "given" ? run.given : expected;
    if (!source.empty() && source[0] == '@') {
      // Real files that the project does not keep: the shared samples and today's dictionary.
      const std::string path = shared_path(source.substr(1));
      if (!std::filesystem::is_regular_file(path)) missing_shared_files()[name] = path;
      files[file] = read_file(path);
      continue;
    }
    files[file] = fixture(source.empty() ? file : source);
  }
  for (const auto& directory : lines_of(read_file(dir + "/directories"))) run.given[directory + "/"] = "";
  for (const auto& status : lines_of(read_file(dir + "/status"))) run.status = std::stoi(status);
  run.left = run.given;
  for (const auto& [file, bytes] : expected) run.left[file] = bytes;
  return run;
}

std::vector<WholeRun> all_cases() {
  std::vector<WholeRun> cases;
  for (const auto& name : names_in(E2E_CASES_DIR)) cases.push_back(directory_case(name));
  for (auto& generated : generated_cases()) cases.push_back(std::move(generated));
  return cases;
}

// Fails unless `actual` is `wanted` byte for byte; shows the difference readably.
void expect_bytes(const std::string& what, const std::string& actual, const std::string& wanted) {
  if (actual == wanted) return;
  if (actual.size() + wanted.size() <= 20000) {
    EXPECT_EQ(visible(actual), visible(wanted)) << what;
  } else {  // too long for a line diff: where they part, and what follows
    const auto parted = std::mismatch(actual.begin(), actual.end(), wanted.begin(), wanted.end()).first;
    const std::size_t at = static_cast<std::size_t>(parted - actual.begin());
    ADD_FAILURE() << what << " differs from byte " << at << " on (" << actual.size() << " bytes, " << wanted.size()
                  << " wanted); there it holds\n"
                  << visible(actual.substr(at, 200)) << "\nrather than\n"
                  << visible(wanted.substr(at, 200));
  }
}

std::vector<std::string> names_of(const Files& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

class WholeRuns : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeRuns, ExactConsoleAndFilesLeft) {
  const WholeRun& c = GetParam();
  if (const auto missing = missing_shared_files().find(c.name); missing != missing_shared_files().end()) {
    GTEST_SKIP() << "a file of the shared folder is not at hand: " << missing->second;
  }
#ifdef _WIN32
  if (c.limits.file_size != 0 || c.limits.address_space != 0) {
    GTEST_SKIP() << "limits on file size and address space are set on POSIX systems only";
  }
#endif
  const RunResult result = run_binary(c.given, c.replies, c.limits);
  EXPECT_EQ(result.exit_status, c.status)
      << "the program did not end with status " << c.status << " within the time bound";
  expect_bytes("stdout", result.stdout_bytes, c.console);
  expect_bytes("stderr", result.stderr_bytes, "");
  ASSERT_EQ(names_of(result.files), names_of(c.left)) << "files left in and beside the working directory";
  for (const auto& [name, bytes] : c.left) expect_bytes(name, result.files.at(name), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeRuns, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<WholeRun>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
