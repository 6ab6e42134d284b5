// Running the binary in a temporary directory and collecting what it left; fixtures; readable bytes.
#include "whole_run.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "support/scoped_temp_dir.h"

namespace e2e {
namespace {

// Adds every entry of `directory` to `files` under `prefix` + its name, but for those in `skip`.
void collect(const std::string& directory, const std::string& prefix, Files& files,
             const std::set<std::string>& skip = {}) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (skip.count(name) != 0) continue;
    const std::string path = directory + "/" + name;
    // The link itself is examined, not its target, so a link to a directory is recorded with "@"
    // and never entered; a link back to a parent cannot cause endless recursion.
    const fs::file_status status = it->symlink_status(error);
    // The continue still runs it.increment(error), which resets the error when it succeeds, so an
    // entry that cannot be examined is left out and the walk goes on.
    if (error) continue;
    if (fs::is_regular_file(status)) {
      files[prefix + name] = test_support::read_file(path);
    } else if (fs::is_directory(status)) {
      files[prefix + name + "/"] = "";
      // The skip set is not handed down: a file called "stdout" inside a subdirectory is still
      // collected.
      collect(path, prefix + name + "/", files);
    } else {
      files[prefix + name + "@"] = "";
    }
  }
}

}  // namespace

void PrintTo(const WholeRun& run, std::ostream* out) { *out << run.name; }

std::vector<std::string> binary_command() {
  std::vector<std::string> words;
  if (const char* emulator = std::getenv("CIF2KAVEL_EMULATOR")) words = test_support::split_command_prefix(emulator);
  words.push_back(CIF2KAVEL_BINARY);
  return words;
}

RunResult run_binary(const Files& given, const std::string& replies, const test_support::ChildLimits& limits) {
  const test_support::ScopedTempDir root("e2e");
  root.make_directory("work");
  const std::string work = root / "work";
  // The map is sorted, so "sub/" comes before "sub/a.cif" and a listed directory exists before its
  // files are written.
  for (const auto& [name, bytes] : given) {
    if (!name.empty() && name.back() == '/') {
      root.make_directory("work/" + name);
    } else {
      test_support::write_file(work + "/" + name, bytes);
    }
  }
  test_support::write_file(root / "replies", replies);
  const test_support::ChildEnd end = test_support::run_child(
      {binary_command(), work, root / "replies", root / "stdout", root / "stderr", limits}, std::chrono::seconds(30));
  RunResult result;
  result.stdout_bytes = test_support::read_file(root / "stdout");
  result.stderr_bytes = test_support::read_file(root / "stderr");
  result.exit_status = end.exited ? end.exit_status : -1;
  collect(work, "", result.files);
  // The harness's own entries are left out, so a "../" key stands for something the run was given
  // or made beside work.
  collect(root.path(), "../", result.files, {"work", "replies", "stdout", "stderr"});
  return result;
}

std::string fixture(const std::string& name) { return test_support::read_file(E2E_FIXTURES_DIR "/" + name); }

std::string shared_path(const std::string& name) { return E2E_SHARED_DIR "/" + name; }

std::string visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, byte 0xE9 would be negative and could not index the digits below.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (code < 32 || code >= 127) {
      // Byte 0xE9 gives digits 14 and 9, so "\xe9". The one-character std::string makes this
      // concatenation; a literal plus a char would be pointer arithmetic.
      out += "\\x" + std::string(1, "0123456789abcdef"[code >> 4]) + "0123456789abcdef"[code & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace e2e
