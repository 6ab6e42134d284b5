// Input-file lookup with its letter-case rule, the names Windows cannot hold, and the instruction
// output file.
#include "platform/files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::current_path(directory_.path()); }
  void TearDown() override { fs::current_path(fs::temp_directory_path()); }
  /// The names in the directory, in order.
  static std::vector<std::string> names() { return test_support::names_in("."); }
  static void make_read_only(const std::string& name, bool read_only) {
    fs::permissions(name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    read_only ? fs::perm_options::remove : fs::perm_options::add);
  }
  test_support::ScopedTempDir directory_{"files"};
  platform::DiskFileSystem files_;
};

TEST_F(DiskFiles, ExactNameFirstThenTheOneNameDifferingInCase) {
  write_file("Test.CIF", "x");
  EXPECT_EQ(files_.find_input("test.cif"), "Test.CIF");  // the name the file has, on every system
  EXPECT_EQ(files_.find_input("Test.CIF"), "Test.CIF");
  fs::create_directory("dir.cif");
  EXPECT_EQ(files_.find_input("dir.cif"), std::nullopt);  // a directory counts as absent
  EXPECT_EQ(files_.find_input(""), std::nullopt);
  fs::create_directory("sub");
  write_file("sub/Mixed.Cif", "m");
  EXPECT_EQ(files_.find_input("sub/mixed.cif"), "sub/Mixed.Cif");  // in another directory too
  EXPECT_EQ(files_.find_input("sub/absent.cif"), std::nullopt);
#ifdef _WIN32
  // Wildcards name no file.
  EXPECT_EQ(files_.find_input("*.cif"), std::nullopt);
  EXPECT_EQ(files_.find_input("test?cif"), std::nullopt);
#else
  // Names that differ in letter case only stand side by side here.
  write_file("test.cif", "y");
  EXPECT_EQ(files_.find_input("test.cif"), "test.cif");
  EXPECT_EQ(files_.find_input("TEST.cif"), std::nullopt);  // two candidates: ambiguous
  write_file("DIR.CIF", "z");
  EXPECT_EQ(files_.find_input("dir.cif"), "DIR.CIF");  // ...and is no rival to a file differing in case
  fs::create_directory("Other.cif");
  write_file("OTHER.CIF", "w");
  EXPECT_EQ(files_.find_input("other.cif"), "OTHER.CIF");
#endif
}

TEST(WindowsNames, DeviceNamesAndReservedCharactersOnly) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"con.ins", true},      {"CON.ins", true},    {"con.1.ins", true},  {"Nul.ins", true},  {"aux.ins", true},
      {"prn.ins", true},      {"com1.ins", true},   {"LPT9.ins", true},   {"a*b.ins", true},  {"a?b.ins", true},
      {"a<b.ins", true},      {"a>b.ins", true},    {"a:b.ins", true},    {"a\"b.ins", true}, {"a|b.ins", true},
      {"console.ins", false}, {"com0.ins", false},  {"com10.ins", false}, {"lpt.ins", false}, {"xcon.ins", false},
      {"mini.ins", false},    {"a.con.ins", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::windows_cannot_hold(c.name), c.refused) << c.name;
}

TEST_F(DiskFiles, NamesRefusedOnWindowsOnly) {
#ifdef _WIN32
  EXPECT_TRUE(files_.cannot_hold("con.ins"));
  EXPECT_TRUE(files_.cannot_hold("a*b.ins"));
#else
  EXPECT_FALSE(files_.cannot_hold("con.ins"));
  EXPECT_FALSE(files_.cannot_hold("a*b.ins"));
#endif
  EXPECT_FALSE(files_.cannot_hold("mini.ins"));
}

TEST_F(DiskFiles, OutputFileReplacesAnOlderOneOnlyWhenKept) {
  write_file("a.ins", "older\n");
  auto kept = files_.create_output("a.ins");
  ASSERT_NE(kept, nullptr);
  kept->write_record("TITL");
  EXPECT_EQ(read_file("a.ins"), "older\n");  // written aside until it is complete
  kept->write_record("END");
  EXPECT_TRUE(kept->close_keep());
  EXPECT_EQ(read_file("a.ins"), "TITL\nEND\n");
  EXPECT_EQ(names(), std::vector<std::string>{"a.ins"});

  auto dropped = files_.create_output("a.ins");
  dropped->write_record("half");
  dropped->close_delete();
  EXPECT_EQ(read_file("a.ins"), "TITL\nEND\n");
  {
    auto abandoned = files_.create_output("new.ins");  // destroyed unclosed, as when the program stops
    abandoned->write_record("half");
  }
  EXPECT_EQ(names(), std::vector<std::string>{"a.ins"});

  fs::create_directory("b.ins");
  EXPECT_EQ(files_.create_output("b.ins"), nullptr);
  write_file("locked.ins", "kept\n");
  make_read_only("locked.ins", true);
#ifndef _WIN32
  if (::geteuid() == 0) {  // root may write anything
    make_read_only("locked.ins", false);
    return;
  }
#endif
  EXPECT_EQ(files_.create_output("locked.ins"), nullptr);
  EXPECT_EQ(read_file("locked.ins"), "kept\n");
  make_read_only("locked.ins", false);  // so that the directory can go
}

// A new file is made either way a system offers: unnamed until complete (Linux), or under a
// temporary name (elsewhere, and where the file system has no unnamed files). Either way nothing
// holds its name before it is complete, and a fault leaves no trace.
using NewFiles = platform::DiskFileSystem::NewFiles;

#ifdef __linux__
constexpr bool unnamed_files_here = true;
#else
constexpr bool unnamed_files_here = false;
#endif

class NewOutputFiles : public DiskFiles, public ::testing::WithParamInterface<NewFiles> {
 protected:
  platform::DiskFileSystem files_{GetParam()};
  /// The entries a new file shows while it is written: none for an unnamed file, else its temporary name.
  static std::size_t entries_while_written() {
    return unnamed_files_here && GetParam() == NewFiles::unnamed_where_possible ? 0 : 1;
  }
};

TEST_P(NewOutputFiles, UnseenUntilCompleteThenInPlace) {
  ASSERT_FALSE(files_.exists("new.ins"));  // as the conversion asks before it creates
  auto file = files_.create_output("new.ins");
  ASSERT_NE(file, nullptr);
  file->write_record("TITL");
  EXPECT_EQ(names().size(), entries_while_written());
  for (const std::string& name : names()) EXPECT_EQ(name.front(), '.') << name;
  file->write_record("END");
  EXPECT_TRUE(file->close_keep());
  EXPECT_FALSE(file->close_keep());  // once only
  EXPECT_EQ(names(), std::vector<std::string>{"new.ins"});
  EXPECT_EQ(read_file("new.ins"), "TITL\nEND\n");
#ifndef _WIN32
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat("new.ins", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);  // the bits every new file gets
#endif

  auto dropped = files_.create_output("dropped.ins");
  dropped->write_record("half");
  dropped->close_delete();
  {
    auto abandoned = files_.create_output("abandoned.ins");  // destroyed unclosed, as when the program stops
    abandoned->write_record("half");
  }
  EXPECT_EQ(names(), std::vector<std::string>{"new.ins"});
}

// The name is taken while the file is written (another program, or a name that exists() found
// free a moment before): the link is refused, and the whole file takes the name as a replacing
// file does, or, where even that is refused, nothing is left.
TEST_P(NewOutputFiles, NameTakenMeanwhileIsReplacedWhole) {
  ASSERT_FALSE(files_.exists("race.ins"));
  auto file = files_.create_output("race.ins");
  ASSERT_NE(file, nullptr);
  write_file("race.ins", "another program's\n");
  file->write_record("TITL");
  EXPECT_TRUE(file->close_keep());
  EXPECT_EQ(read_file("race.ins"), "TITL\n");
  EXPECT_EQ(names(), std::vector<std::string>{"race.ins"});

  ASSERT_FALSE(files_.exists("dir.ins"));
  auto blocked = files_.create_output("dir.ins");
  ASSERT_NE(blocked, nullptr);
  fs::create_directory("dir.ins");
  blocked->write_record("TITL");
  EXPECT_FALSE(blocked->close_keep());
  EXPECT_EQ(names(), (std::vector<std::string>{"dir.ins", "race.ins"}));
  EXPECT_TRUE(fs::is_empty("dir.ins"));
}

TEST_P(NewOutputFiles, WriteFailureLeavesNothingAndTheOlderFileAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "a limit on file size, which makes writes fail as a full disk does, exists on POSIX systems only";
#else
  // A file-size limit makes the writes fail the way a full disk does: for a new file and for one
  // that replaces an older file.
  write_file("full.ins", "older\n");
  struct rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 4096;
  std::vector<bool> kept;
  for (const char* name : {"full.ins", "new.ins"}) {
    files_.exists(name);
    auto file = files_.create_output(name);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 1000; ++i) file->write_record("TITL    a line that soon passes the limit");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    kept.push_back(file->close_keep());
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
  }
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(kept, (std::vector<bool>{false, false}));
  EXPECT_EQ(read_file("full.ins"), "older\n");
  EXPECT_EQ(names(), std::vector<std::string>{"full.ins"});
#endif
}

INSTANTIATE_TEST_SUITE_P(Ways, NewOutputFiles,
                         ::testing::Values(NewFiles::unnamed_where_possible, NewFiles::temporary_name),
                         [](const ::testing::TestParamInfo<NewFiles>& info) {
                           return std::string(info.param == NewFiles::unnamed_where_possible ? "Unnamed"
                                                                                             : "TemporaryName");
                         });

TEST_F(DiskFiles, SameFileThroughEveryName) {
  write_file("a.cif", "x");
  write_file("b.cif", "x");
  fs::create_hard_link("a.cif", "hard.ins");
  EXPECT_TRUE(files_.same_file("a.cif", "a.cif"));
  EXPECT_TRUE(files_.same_file("hard.ins", "a.cif"));
  EXPECT_FALSE(files_.same_file("b.cif", "a.cif"));
  EXPECT_FALSE(files_.same_file("absent.ins", "a.cif"));
#ifndef _WIN32  // symbolic links need a privilege on Windows
  fs::create_symlink("a.cif", "soft.ins");
  EXPECT_TRUE(files_.same_file("soft.ins", "a.cif"));
#endif
}

TEST_F(DiskFiles, WriteFailureIsReportedAndTheOlderFileKept) {
#ifdef _WIN32
  GTEST_SKIP() << "a limit on file size, which makes writes fail as a full disk does, exists on POSIX systems only";
#else
  write_file("full.ins", "older\n");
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
  EXPECT_EQ(read_file("full.ins"), "older\n");
  EXPECT_EQ(names(), std::vector<std::string>{"full.ins"});
#endif
}

TEST_F(DiskFiles, ReplacingFileKeepsThePermissionBitsOfTheOlderOne) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits are those of POSIX systems";
#else
  for (const mode_t mode : {0600, 0640, 0604, 0755}) {
    write_file("p.ins", "older\n");
    ASSERT_EQ(::chmod("p.ins", mode), 0);
    auto file = files_.create_output("p.ins");
    ASSERT_NE(file, nullptr);
    file->write_record("END");
    ASSERT_TRUE(file->close_keep());
    struct stat info {};
    ASSERT_EQ(::stat("p.ins", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode) << std::oct << mode;
    EXPECT_EQ(read_file("p.ins"), "END\n");
  }
#endif
}

#ifndef _WIN32
// A signal that ends the program while a file is being written removes its temporary file and
// then ends the process as that signal does; the older file stays as it was.
class EndingSignals : public DiskFiles, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignals, RemoveTheTemporaryFileThenEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this test's directory
  write_file("a.ins", "older\n");
  const int signal_number = GetParam();
  EXPECT_EXIT(
      {
        auto file = files_.create_output("a.ins");
        if (file == nullptr || names().size() != 2) std::_Exit(3);  // the temporary file beside a.ins
        file->write_record("half");
        std::raise(signal_number);
        std::_Exit(4);
      },
      ::testing::KilledBySignal(signal_number), "");
  EXPECT_EQ(names(), std::vector<std::string>{"a.ins"});
  EXPECT_EQ(read_file("a.ins"), "older\n");
}

// The same for a new file, made either way: nothing holds its name or any other.
TEST_P(EndingSignals, LeaveNothingOfANewFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const int signal_number = GetParam();
  for (const NewFiles way : {NewFiles::unnamed_where_possible, NewFiles::temporary_name}) {
    EXPECT_EXIT(
        {
          platform::DiskFileSystem files(way);
          auto file = files.create_output("new.ins");
          const std::size_t seen = unnamed_files_here && way == NewFiles::unnamed_where_possible ? 0 : 1;
          if (file == nullptr || names().size() != seen) std::_Exit(3);
          file->write_record("half");
          std::raise(signal_number);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(names(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP));
#else
TEST(EndingSignals, RemoveTheTemporaryFileThenEndTheProcess) {
  GTEST_SKIP() << "a console event cannot be sent to this process alone under the test runner";
}
#endif

}  // namespace
