// Every directory under cases/ is one whole run of the program:
//   given/      files put into the empty working directory (a name ending in "/" in a file
//               called directories lists directories to create instead)
//   replies     what the user types, piped to stdin
//   stdout      the exact console transcript
//   expected/   every file the run must leave behind besides the unchanged given files
//   gone        names of given files that the run must have removed, one a line
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "run_binary.h"
#include "support/scoped_temp_dir.h"
#include "support/text_lines.h"

namespace {

using test_support::lines_of;
using test_support::read_file;

std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class WholeRun : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRun, TranscriptAndFilesMatch) {
  const std::string dir = std::string(E2E_CASES_DIR) + "/" + GetParam();
  std::map<std::string, std::string> given;
  for (const auto& name : entries(dir + "/given")) given[name] = read_file(dir + "/given/" + name);
  for (const auto& name : lines_of(read_file(dir + "/directories"))) given[name + "/"] = "";

  const e2e::RunResult result = e2e::run_binary(given, read_file(dir + "/replies"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.stdout_bytes, read_file(dir + "/stdout"));

  std::map<std::string, std::string> expected;
  for (const auto& name : entries(dir + "/expected")) expected[name] = read_file(dir + "/expected/" + name);
  const auto gone_list = lines_of(read_file(dir + "/gone"));
  const std::set<std::string> gone(gone_list.begin(), gone_list.end());
  for (const auto& [name, bytes] : given) {
    if (name.back() == '/' || expected.count(name) != 0) continue;
    if (gone.count(name) != 0) {
      EXPECT_EQ(result.files.count(name), 0u) << name << " should have been removed";
    } else {
      ASSERT_EQ(result.files.count(name), 1u) << name << " disappeared";
      EXPECT_EQ(result.files.at(name), bytes) << name << " was changed";
    }
  }
  for (const auto& [name, bytes] : expected) {
    ASSERT_EQ(result.files.count(name), 1u) << name << " was not written";
    EXPECT_EQ(result.files.at(name), bytes) << name;
  }
  for (const auto& [name, bytes] : result.files) {
    EXPECT_TRUE(given.count(name) != 0 || expected.count(name) != 0) << "unexpected file " << name;
  }
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeRun, ::testing::ValuesIn(entries(E2E_CASES_DIR)), case_name);

}  // namespace
