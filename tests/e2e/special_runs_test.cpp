// Runs the table of whole runs cannot describe: links that point out of the working directory, a
// limit on memory with a CIF or a dictionary larger than it, and a CIF changed while the program
// waits for a reply.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "mini_texts.h"
#include "platform/files.h"
#include "support/child_process.h"
#include "support/scoped_temp_dir.h"
#include "whole_run.h"

namespace e2e {
namespace {

using test_support::read_file;
using test_support::write_file;

// Runs the binary in `work` with root/replies on stdin and its output in root/stdout and
// root/stderr, for at most 20 seconds.
test_support::ChildEnd run_in(const std::string& work, const test_support::ScopedTempDir& root,
                              const test_support::ChildLimits& limits = {}) {
  return test_support::run_child({binary_command(), work, root / "replies", root / "stdout", root / "stderr", limits},
                                 std::chrono::seconds(20));
}

// Symbolic and hard links named like an instruction file, pointing out of the working directory:
// the program replaces the link by its own file (and leaves it as it was for an abandoned block)
// and never writes through it.
TEST(HostileLinks, InstructionFileLinksAreReplacedNeverWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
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

  EXPECT_EQ(run_in(work, root).exit_status, 0);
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
#endif
}

// A hard link named like an instruction file, to a file beside the working directory, on every
// system (Windows makes them without a privilege): replaced by the program's own file, never
// written through; for an abandoned block it stays a link to the untouched file.
TEST(HostileLinks, HardLinksAreReplacedNeverWrittenThrough) {
  const test_support::ScopedTempDir root("hard");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  const std::string abandoned = with(good_block("gone"), "_cell_formula_units_Z   2\n", "");
  write_file(work + "/links.cif", good_block("hard") + abandoned);
  write_file(root / "hard", "hard\n");
  write_file(root / "kept", "kept\n");
  std::filesystem::create_hard_link(root / "hard", work + "/hard.ins");
  std::filesystem::create_hard_link(root / "kept", work + "/gone.ins");
  write_file(root / "replies", replies_for("links"));

  EXPECT_EQ(run_in(work, root).exit_status, 0);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(opening("links.cif") + offer("hard") + overwrite_prompt + formula_listing + written("hard.ins") +
                    offer("gone") + overwrite_prompt + "data item _cell_formula_units_Z not found\n" + no_more));
  EXPECT_EQ(read_file(root / "hard"), "hard\n");
  EXPECT_EQ(read_file(work + "/hard.ins"), good_ins("hard"));
  platform::DiskFileSystem files;  // the same-file test of the system: inode, or volume and file index
  EXPECT_FALSE(files.same_file(work + "/hard.ins", root / "hard"));
  EXPECT_EQ(read_file(root / "kept"), "kept\n");
  EXPECT_TRUE(files.same_file(work + "/gone.ins", root / "kept")) << "the abandoned block removed the older link";
  EXPECT_EQ(test_support::names_in(work), (std::vector<std::string>{"gone.ins", "hard.ins", "links.cif"}));
}

// A CIF larger than the memory the program may have is not read: a message, status 1, no file.
// Address space is what the sanitizers reserve in plenty, so the test runs without them only.
TEST(HostileMemory, FileTooLargeForMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on the address space cannot be set under the address sanitizer";
#elif defined(_WIN32)
  GTEST_SKIP() << "a limit on the address space can be set on POSIX systems only";
#else
  const test_support::ScopedTempDir root("memory");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/big.cif", good_block("good"));
  ASSERT_EQ(::truncate((work + "/big.cif").c_str(), off_t{1} << 30), 0);  // 1 GiB, sparse
  write_file(root / "replies", replies_for("big"));
  EXPECT_EQ(run_in(work, root, {.address_space = std::uint64_t{256} << 20}).exit_status, 1);
  EXPECT_EQ(visible(read_file(root / "stdout")), visible(opening("big.cif") + "Not enough memory to read big.cif\n"));
  EXPECT_EQ(read_file(root / "stderr"), "");
#endif
}

// A program that outlives its time bound (here one waiting for a reply that never comes) is killed
// by the runner's watchdog, which reports it so; one that ends in time gives its exit status.
TEST(ChildRunner, ProgramPastItsTimeBoundIsKilledAndReportedSo) {
  const test_support::ScopedTempDir root("bound");
  test_support::ChildCommand waiting{binary_command(), root.path(), "", root / "stdout", root / "stderr", {}};
  waiting.stdin_pipe = true;
  test_support::ChildProcess program(waiting);
  ASSERT_TRUE(program.started());
  const auto start = std::chrono::steady_clock::now();
  const test_support::ChildEnd end = program.wait(std::chrono::milliseconds(300));
  EXPECT_TRUE(end.timed_out);
  EXPECT_FALSE(end.exited);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(read_file(root / "stdout"), dictionary_prompt);  // killed at its first prompt

  const test_support::ChildEnd finished = test_support::run_child(
      {binary_command(), root.path(), "", root / "stdout", root / "stderr", {}}, std::chrono::seconds(20));
  EXPECT_FALSE(finished.timed_out);
  EXPECT_TRUE(finished.exited);
  EXPECT_EQ(finished.exit_status, 0);  // no input at all: the run ends at the first prompt
  EXPECT_EQ(read_file(root / "stdout"), dictionary_prompt + "\n");

  const test_support::ChildEnd missing =
      test_support::run_child({{root / "no-such-program"}, root.path(), "", "", "", {}}, std::chrono::seconds(5));
  EXPECT_FALSE(missing.started);
}

// A dictionary whose file fits in memory but whose names do not: the memory message, status 1.
TEST(HostileMemory, DictionaryTooLargeForMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on the address space cannot be set under the address sanitizer";
#elif defined(_WIN32)
  GTEST_SKIP() << "a limit on the address space can be set on POSIX systems only";
#else
  const test_support::ScopedTempDir root("dictionary");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/h.cif", good_block("good"));
  std::string names = "data_many\nloop_ _name\n";  // 4 million names in 47 MB
  for (int k = 0; k < 4000000; ++k) names.append("'_n").append(std::to_string(k)).append("'\n");
  write_file(work + "/cifdic.c91", names);
  write_file(root / "replies", "y\nh\n");
  EXPECT_EQ(run_in(work, root, {.address_space = std::uint64_t{256} << 20}).exit_status, 1);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(dictionary_prompt + name_prompt +
                    "\nLoading the CIF dictionary. Please wait.....\nNot enough memory to read cifdic.c91\n"));
  EXPECT_EQ(read_file(root / "stderr"), "");
#endif
}

// Waits up to ten seconds for `path` to hold `wanted`; returns what it holds.
std::string wait_for(const std::string& path, const std::string& wanted) {
  std::string text;
  for (int i = 0; i < 1000 && (text = read_file(path)).find(wanted) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return text;
}

// The CIF shrinks (an editor saving it in place) while the program waits at a block offer: the
// program goes on with the bytes it read, converts both blocks and ends normally.
TEST(HostileChanges, CifShrunkWhileTheProgramWaitsIsConvertedAsRead) {
  const test_support::ScopedTempDir root("shrink");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/two.cif", good_block("first") + good_block("second"));
  test_support::ChildCommand command{binary_command(), work, "", root / "stdout", root / "stderr", {}};
  command.stdin_pipe = true;
  test_support::ChildProcess program(command);
  ASSERT_TRUE(program.started());
  auto say = [&program](const std::string& text) { EXPECT_TRUE(program.write_stdin(text)); };
  say("\ntwo\n");
  const std::string offered = opening("two.cif") + offer("first");
  EXPECT_EQ(visible(wait_for(root / "stdout", offered)), visible(offered));
  write_file(work + "/two.cif", "data_x\n");
  say("\n\n");
  program.close_stdin();

  const test_support::ChildEnd end = program.wait(std::chrono::seconds(20));
  EXPECT_TRUE(end.exited && end.exit_status == 0);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(offered + formula_listing + written("first.ins") + good_console("second") + no_more));
  EXPECT_EQ(read_file(work + "/first.ins"), good_ins("first"));
  EXPECT_EQ(read_file(work + "/second.ins"), good_ins("second"));
}

// A signal that ends the program while an instruction file is being written: the temporary file is
// removed, the file of that name holds either what it held before or one whole conversion, and the
// program ends by that signal. The program is paused at short intervals until it is caught with its
// temporary file present; the signal sent then arrives before it runs on.
#ifndef _WIN32
class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RemovesTheTemporaryFileAndKeepsTheOlderOne) {
  const int signal_number = GetParam();
  std::string atoms;
  for (int k = 1; k <= 300; ++k) atoms += "C" + std::to_string(k) + " 0.1 0.2 0.3 0.02\n";
  const std::string block = with(good_block("compound"), atoms_piece, atoms);
  const RunResult reference = run_binary({{"one.cif", block}}, replies_for("one"));
  ASSERT_EQ(reference.files.count("compound.ins"), 1u);
  const std::string whole = reference.files.at("compound.ins");
  const std::string older = "older\n";
  const std::string cif = repeat(block, 100);

  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const test_support::ScopedTempDir root("signal");
    ASSERT_TRUE(root.make_directory("work"));
    const std::string work = root / "work";
    write_file(work + "/many.cif", cif);
    write_file(work + "/compound.ins", older);
    write_file(root / "replies", replies_for("many", 200));
    test_support::ChildProcess program(
        {binary_command(), work, root / "replies", root / "stdout", root / "stderr", {}});
    ASSERT_TRUE(program.started());
    while (!caught && program.pause()) {
      for (const std::string& name : test_support::names_in(work)) {
        if (name.front() == '.') caught = program.send_signal(signal_number);
      }
      program.resume();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    const test_support::ChildEnd end = program.wait(std::chrono::seconds(20));
    if (!caught) continue;
    EXPECT_FALSE(end.exited) << "the program ended with status " << end.exit_status;
    EXPECT_EQ(end.signal, signal_number);
    EXPECT_EQ(test_support::names_in(work), (std::vector<std::string>{"compound.ins", "many.cif"}));
    const std::string left = read_file(work + "/compound.ins");
    EXPECT_TRUE(left == older || left == whole) << "compound.ins holds " << left.size() << " bytes of neither";
  }
  EXPECT_TRUE(caught) << "no run was caught while it wrote its file";
}

// A run of many blocks, each with a new file, interrupted with its replies all piped in ahead.
struct Interrupted {
  bool caught = false;
  test_support::ChildEnd end;
  std::string console;
  Files files;  // what the working directory holds but the CIF
};

struct ManyNewFiles {
  std::string cif;
  std::string replies = replies_for("many", 200);
  RunResult whole;  // the run left alone
};

// 100 blocks b1 to b100 of 300 atoms each, and the run that converts them all.
const ManyNewFiles& many_new_files() {
  static const ManyNewFiles many = [] {
    ManyNewFiles made;
    std::string atoms;
    for (int k = 1; k <= 300; ++k) atoms += "C" + std::to_string(k) + " 0.1 0.2 0.3 0.02\n";
    for (int k = 1; k <= 100; ++k) made.cif += with(good_block("b" + std::to_string(k)), atoms_piece, atoms);
    made.whole = run_binary({{"many.cif", made.cif}}, made.replies);
    return made;
  }();
  return many;
}

// Runs many_new_files() with the replies piped in, pausing it at short intervals, and sends
// `signal_number` the first time `ready(program, work)` holds; up to 20 runs until one is caught.
Interrupted interrupt_when(int signal_number,
                           const std::function<bool(test_support::ChildProcess&, const std::string&)>& ready) {
  const ManyNewFiles& many = many_new_files();
  Interrupted result;
  for (int attempt = 0; attempt < 20 && !result.caught; ++attempt) {
    const test_support::ScopedTempDir root("interrupt");
    if (!root.make_directory("work")) break;
    const std::string work = root / "work";
    write_file(work + "/many.cif", many.cif);
    test_support::ChildCommand command{binary_command(), work, "", root / "stdout", root / "stderr", {}};
    command.stdin_pipe = true;
    test_support::ChildProcess program(command);
    if (!program.started() || !program.write_stdin(many.replies)) break;
    program.close_stdin();
    while (!result.caught && program.pause()) {
      if (ready(program, work)) result.caught = program.send_signal(signal_number);
      program.resume();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    result.end = program.wait(std::chrono::seconds(20));
    if (!result.caught) continue;
    result.console = read_file(root / "stdout");
    for (const std::string& name : test_support::names_in(work)) {
      if (name != "many.cif") result.files[name] = read_file(work + "/" + name);
    }
  }
  return result;
}

// What an interrupted run left: whole files of the run left alone and nothing else, and a console
// that is the start of that run's, holding every line written before the last file appeared.
void expect_whole_files_and_their_lines(const Interrupted& run, int signal_number) {
  const RunResult& whole = many_new_files().whole;
  ASSERT_EQ(whole.exit_status, 0);
  EXPECT_FALSE(run.end.exited) << "the program ended with status " << run.end.exit_status;
  EXPECT_EQ(run.end.signal, signal_number);
  EXPECT_EQ(whole.stdout_bytes.substr(0, run.console.size()), run.console) << "not the start of the whole console";
  for (const auto& [name, bytes] : run.files) {
    ASSERT_EQ(whole.files.count(name), 1u) << name << " is no file of the run";
    EXPECT_EQ(bytes, whole.files.at(name)) << name << " is not whole";
    const std::string block = name.substr(0, name.size() - 4);
    const std::string before = offer(block) + formula_listing;  // written before the file appears
    const std::size_t at = whole.stdout_bytes.find(before);
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(run.console.size(), at + before.size()) << "lines written before " << name << " are missing";
  }
}

// The replies piped in ahead, the console writes out only before a read that would wait: an
// interrupt after the first block still shows every line written before it.
TEST_P(EndingSignal, PipedRunInterruptedAfterItsFirstBlockShowsEveryLineWrittenBefore) {
  const int signal_number = GetParam();
  const Interrupted run = interrupt_when(signal_number, [](test_support::ChildProcess&, const std::string& work) {
    return test_support::names_in(work).size() > 1;  // the CIF and the first instruction file
  });
  ASSERT_TRUE(run.caught) << "no run was caught after its first block";
  EXPECT_FALSE(run.files.empty());
  expect_whole_files_and_their_lines(run, signal_number);
}

// Caught while a new file is being written, unnamed (Linux): nothing of it is left, under its
// name or any other.
TEST_P(EndingSignal, LeavesNothingOfANewFileBeingWritten) {
#ifndef __linux__
  GTEST_SKIP() << "unnamed files are made on Linux only";
#else
  const int signal_number = GetParam();
  const Interrupted run =
      interrupt_when(signal_number, [](test_support::ChildProcess& program, const std::string& work) {
        for (const std::string& path : program.open_files()) {
          if (path.rfind(work + "/#", 0) == 0) return true;
        }
        return false;
      });
  ASSERT_TRUE(run.caught) << "no run was caught while it wrote a file";
  expect_whole_files_and_their_lines(run, signal_number);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP), [](const ::testing::TestParamInfo<int>& info) {
      return std::string(info.param == SIGINT ? "SIGINT" : info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
    });
#else
TEST(EndingSignal, RemovesTheTemporaryFileAndKeepsTheOlderOne) {
  GTEST_SKIP() << "a console event cannot be sent to the program alone under the test runner";
}
#endif

}  // namespace
}  // namespace e2e
