// Input-file lookup with its letter-case rule, and the instruction output file.
#include "platform/files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavel_files_XXXXXX";
    directory_ = ::mkdtemp(pattern);
    ASSERT_EQ(::chdir(directory_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir("/"), 0);
    std::system(("rm -rf " + directory_).c_str());
  }
  static void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
  /// The names in the directory, in order.
  static std::vector<std::string> names() {
    std::vector<std::string> found;
    DIR* dir = ::opendir(".");
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") found.push_back(name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string directory_;
  platform::DiskFileSystem files_;
};

TEST_F(DiskFiles, ExactNameFirstThenTheOneNameDifferingInCase) {
  write("Test.CIF", "x");
  EXPECT_EQ(files_.find_input("test.cif"), "Test.CIF");
  write("test.cif", "y");
  EXPECT_EQ(files_.find_input("test.cif"), "test.cif");
  EXPECT_EQ(files_.find_input("TEST.cif"), std::nullopt);  // two candidates: ambiguous
  ::mkdir("dir.cif", 0755);
  EXPECT_EQ(files_.find_input("dir.cif"), std::nullopt);  // a directory counts as absent
  write("DIR.CIF", "z");
  EXPECT_EQ(files_.find_input("dir.cif"), "DIR.CIF");  // ...and is no rival to a file differing in case
  ::mkdir("Other.cif", 0755);
  write("OTHER.CIF", "w");
  EXPECT_EQ(files_.find_input("other.cif"), "OTHER.CIF");
  EXPECT_EQ(files_.find_input(""), std::nullopt);
}

TEST_F(DiskFiles, OutputFileReplacesAnOlderOneOnlyWhenKept) {
  write("a.ins", "older\n");
  auto kept = files_.create_output("a.ins");
  ASSERT_NE(kept, nullptr);
  kept->write_record("TITL");
  EXPECT_EQ(read("a.ins"), "older\n");  // written aside until it is complete
  kept->write_record("END");
  EXPECT_TRUE(kept->close_keep());
  EXPECT_EQ(read("a.ins"), "TITL\nEND\n");
  EXPECT_EQ(names(), std::vector<std::string>{"a.ins"});

  auto dropped = files_.create_output("a.ins");
  dropped->write_record("half");
  dropped->close_delete();
  EXPECT_EQ(read("a.ins"), "TITL\nEND\n");
  {
    auto abandoned = files_.create_output("new.ins");  // destroyed unclosed, as when the program stops
    abandoned->write_record("half");
  }
  EXPECT_EQ(names(), std::vector<std::string>{"a.ins"});

  ::mkdir("b.ins", 0755);
  EXPECT_EQ(files_.create_output("b.ins"), nullptr);
  write("locked.ins", "kept\n");
  ::chmod("locked.ins", 0444);
  if (::geteuid() != 0) {  // root may write anything
    EXPECT_EQ(files_.create_output("locked.ins"), nullptr);
  }
}

TEST_F(DiskFiles, SameFileThroughEveryName) {
  write("a.cif", "x");
  write("b.cif", "x");
  ASSERT_EQ(::link("a.cif", "hard.ins"), 0);
  ASSERT_EQ(::symlink("a.cif", "soft.ins"), 0);
  EXPECT_TRUE(files_.same_file("a.cif", "a.cif"));
  EXPECT_TRUE(files_.same_file("hard.ins", "a.cif"));
  EXPECT_TRUE(files_.same_file("soft.ins", "a.cif"));
  EXPECT_FALSE(files_.same_file("b.cif", "a.cif"));
  EXPECT_FALSE(files_.same_file("absent.ins", "a.cif"));
}

TEST_F(DiskFiles, WriteFailureIsReportedAndTheOlderFileKept) {
  write("full.ins", "older\n");
  // A file-size limit makes the writes fail the way a full disk does.
  struct rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto file = files_.create_output("full.ins");
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < 1000; ++i) file->write_record("TITL    a line that soon passes the limit");
  const bool kept = file->close_keep();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(kept);
  EXPECT_EQ(read("full.ins"), "older\n");
  EXPECT_EQ(names(), std::vector<std::string>{"full.ins"});
}

}  // namespace
