// Runs the table of whole runs cannot describe: links that point out of the working directory, a
// limit on memory with a CIF or a dictionary larger than it, and a CIF changed while the program
// waits for a reply.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "mini_texts.h"
#include "support/scoped_temp_dir.h"
#include "whole_run.h"

namespace e2e {
namespace {

using test_support::read_file;
using test_support::write_file;

// Symbolic and hard links named like an instruction file, pointing out of the working directory:
// the program replaces the link by its own file (and leaves it as it was for an abandoned block)
// and never writes through it.
TEST(HostileLinks, InstructionFileLinksAreReplacedNeverWrittenThrough) {
  const test_support::ScopedTempDir root("links");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  const std::string abandoned = with(good_block("gone"), "_cell_formula_units_Z   2\n", "");
  const std::string cif = good_block("good") + good_block("first") + good_block("hard") + abandoned;
  write_file(work + "/links.cif", cif);
  write_file(root / "precious", "precious\n");
  write_file(root / "kept", "kept\n");
  ASSERT_EQ(::symlink("../precious", (work + "/good.ins").c_str()), 0);
  ASSERT_EQ(::symlink("../dangling", (work + "/first.ins").c_str()), 0);
  ASSERT_EQ(::symlink("../kept", (work + "/gone.ins").c_str()), 0);
  write_file(root / "hard", "hard\n");
  ASSERT_EQ(::link((root / "hard").c_str(), (work + "/hard.ins").c_str()), 0);
  write_file(root / "replies", replies_for("links"));

  const std::string command = "cd '" + work + "' && timeout -s KILL 20 '" CIF2KAVEL_BINARY "' < ../replies > ../stdout";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(opening("links.cif") + offer("good") + overwrite_prompt + formula_listing + written("good.ins") +
                    offer("first") + overwrite_prompt + formula_listing + written("first.ins") + offer("hard") +
                    overwrite_prompt + formula_listing + written("hard.ins") + offer("gone") + overwrite_prompt +
                    "data item _cell_formula_units_Z not found\n" + no_more));
  EXPECT_EQ(read_file(root / "precious"), "precious\n");
  EXPECT_EQ(read_file(root / "kept"), "kept\n");
  EXPECT_EQ(read_file(root / "hard"), "hard\n");
  struct stat info {};
  EXPECT_NE(::lstat((root / "dangling").c_str(), &info), 0) << "a file was made outside the working directory";
  for (const std::string name : {"good", "first", "hard"}) {
    ASSERT_EQ(::lstat((work + "/" + name + ".ins").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name << ".ins is still a link";
    EXPECT_EQ(read_file(work + "/" + name + ".ins"), good_ins(name));
  }
  ASSERT_EQ(::lstat((work + "/gone.ins").c_str(), &info), 0) << "the abandoned block removed the older link";
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// A CIF larger than the memory the program may have is not read: a message, status 1, no file.
// Address space is what the sanitizers reserve in plenty, so the test runs without them only.
TEST(HostileMemory, FileTooLargeForMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on the address space cannot be set under the address sanitizer";
#endif
  const test_support::ScopedTempDir root("memory");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/big.cif", good_block("good"));
  ASSERT_EQ(::truncate((work + "/big.cif").c_str(), off_t{1} << 30), 0);  // 1 GiB, sparse
  write_file(root / "replies", replies_for("big"));
  const std::string command = "cd '" + work +
                              "' && ulimit -v 262144 && timeout -s KILL 20 '" CIF2KAVEL_BINARY
                              "' < ../replies > ../stdout 2> ../stderr";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(visible(read_file(root / "stdout")), visible(opening("big.cif") + "Not enough memory to read big.cif\n"));
  EXPECT_EQ(read_file(root / "stderr"), "");
}

// A dictionary whose file fits in memory but whose names do not: the memory message, status 1.
TEST(HostileMemory, DictionaryTooLargeForMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on the address space cannot be set under the address sanitizer";
#endif
  const test_support::ScopedTempDir root("dictionary");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/h.cif", good_block("good"));
  std::string names = "data_many\nloop_ _name\n";  // 4 million names in 47 MB
  for (int k = 0; k < 4000000; ++k) names.append("'_n").append(std::to_string(k)).append("'\n");
  write_file(work + "/cifdic.c91", names);
  write_file(root / "replies", "y\nh\n");
  const std::string command = "cd '" + work +
                              "' && ulimit -v 262144 && timeout -s KILL 20 '" CIF2KAVEL_BINARY
                              "' < ../replies > ../stdout 2> ../stderr";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(dictionary_prompt + name_prompt +
                    "\nLoading the CIF dictionary. Please wait.....\nNot enough memory to read cifdic.c91\n"));
  EXPECT_EQ(read_file(root / "stderr"), "");
}

// Waits up to ten seconds for `path` to hold `wanted`; returns what it holds.
std::string wait_for(const std::string& path, const std::string& wanted) {
  std::string text;
  for (int i = 0; i < 1000 && (text = read_file(path)).find(wanted) == std::string::npos; ++i) ::usleep(10000);
  return text;
}

// The CIF shrinks (an editor saving it in place) while the program waits at a block offer: the
// program goes on with the bytes it read, converts both blocks and ends normally.
TEST(HostileChanges, CifShrunkWhileTheProgramWaitsIsConvertedAsRead) {
  const test_support::ScopedTempDir root("shrink");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/two.cif", good_block("first") + good_block("second"));
  ASSERT_EQ(::mkfifo((root / "replies").c_str(), 0600), 0);
  const std::string command = "(cd '" + work +
                              "' && timeout -s KILL 20 '" CIF2KAVEL_BINARY
                              "' < ../replies > ../stdout; echo $? > ../status) &";
  ASSERT_EQ(std::system(command.c_str()), 0);

  int replies = -1;  // opened once the program reads its end of the pipe
  for (int i = 0; i < 1000 && replies < 0; ++i) {
    replies = ::open((root / "replies").c_str(), O_WRONLY | O_NONBLOCK);
    if (replies < 0) ::usleep(10000);
  }
  ASSERT_GE(replies, 0) << "the program did not start";
  auto say = [replies](const std::string& text) {
    EXPECT_EQ(::write(replies, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  say("\ntwo\n");
  const std::string offered = opening("two.cif") + offer("first");
  EXPECT_EQ(visible(wait_for(root / "stdout", offered)), visible(offered));
  write_file(work + "/two.cif", "data_x\n");
  say("\n\n");
  ::close(replies);

  EXPECT_EQ(wait_for(root / "status", "\n"), "0\n");
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(offered + formula_listing + written("first.ins") + good_console("second") + no_more));
  EXPECT_EQ(read_file(work + "/first.ins"), good_ins("first"));
  EXPECT_EQ(read_file(work + "/second.ins"), good_ins("second"));
}

}  // namespace
}  // namespace e2e
