// Running the binary in a temporary directory and collecting what it left; fixtures; readable bytes.
#include "whole_run.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>

#include "support/scoped_temp_dir.h"

namespace e2e {
namespace {

// Adds every entry of `directory` to `files` under `prefix` + its name, but for those in `skip`.
void collect(const std::string& directory, const std::string& prefix, Files& files,
             const std::set<std::string>& skip = {}) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || skip.count(name) != 0) continue;
    const std::string path = directory + "/" + name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      files[prefix + name] = test_support::read_file(path);
    } else if (S_ISDIR(info.st_mode)) {
      files[prefix + name + "/"] = "";
      collect(path, prefix + name + "/", files);
    } else {
      files[prefix + name + "@"] = "";
    }
  }
  ::closedir(dir);
}

}  // namespace

void PrintTo(const WholeRun& run, std::ostream* out) { *out << run.name; }

RunResult run_binary(const Files& given, const std::string& replies, const std::string& limits) {
  const test_support::ScopedTempDir root("e2e");
  root.make_directory("work");
  const std::string work = root / "work";
  for (const auto& [name, bytes] : given) {
    if (!name.empty() && name.back() == '/') {
      root.make_directory("work/" + name);
    } else {
      test_support::write_file(work + "/" + name, bytes);
    }
  }
  test_support::write_file(root / "replies", replies);
  const std::string command = "cd '" + work + "' && " + limits + (limits.empty() ? "" : "; ") +
                              "timeout -s KILL 30 '" CIF2KAVEL_BINARY "' < ../replies > ../stdout 2> ../stderr";
  const int status = std::system(command.c_str());
  RunResult result;
  result.stdout_bytes = test_support::read_file(root / "stdout");
  result.stderr_bytes = test_support::read_file(root / "stderr");
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (result.exit_status == 137 || result.exit_status == 124) result.exit_status = -1;
  collect(work, "", result.files);
  collect(root.path(), "../", result.files, {"work", "replies", "stdout", "stderr"});
  return result;
}

std::string fixture(const std::string& name) { return test_support::read_file(E2E_FIXTURES_DIR "/" + name); }

std::string visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (code < 32 || code >= 127) {
      out += "\\x" + std::string(1, "0123456789abcdef"[code >> 4]) + "0123456789abcdef"[code & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace e2e
