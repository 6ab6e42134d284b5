// Running the binary in a temporary directory and collecting what it left.
#include "run_binary.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/scoped_temp_dir.h"

namespace e2e {
namespace {

// Runs the binary through a shell in a temporary directory and gathers its output, exit status and
// remaining files. Replies and captured streams lie beside the working directory, so they never
// appear among the collected files. Everything is read before the temporary directory goes out of
// scope. Symbolic links are left out, since lstat does not follow them.
std::map<std::string, std::string> regular_files(const std::string& directory) {
  std::map<std::string, std::string> files;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string path = directory + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      files[entry->d_name] = test_support::read_file(path);
    }
  }
  ::closedir(dir);
  return files;
}

}  // namespace

RunResult run_binary(const std::map<std::string, std::string>& given, const std::string& replies, int seconds,
                     const std::string& limits) {
  const test_support::ScopedTempDir root("e2e");
  root.make_directory("work");
  const std::string work = root / "work";
  // Map order puts "d/" before "d/x", so a directory exists before files inside it are written.
  for (const auto& [name, bytes] : given) {
    if (!name.empty() && name.back() == '/') {
      root.make_directory("work/" + name);  // a directory in the way
    } else {
      test_support::write_file(work + "/" + name, bytes);
    }
  }
  test_support::write_file(root / "replies", replies);
  // The limits run in the same shell, so timeout and the binary inherit them.
  const std::string command = "cd '" + work + "' && " + limits + (limits.empty() ? "" : "; ") + "timeout -s KILL " +
                              std::to_string(seconds) + " '" CIF2KAVEL_BINARY "' < ../replies > ../stdout 2> ../stderr";
  const int status = std::system(command.c_str());
  RunResult result;
  result.stdout_bytes = test_support::read_file(root / "stdout");
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // 137 is 128 + 9, the status after a KILL signal, and 124 is timeout's own expiry status; both
  // become -1.
  if (result.exit_status == 137 || result.exit_status == 124) result.exit_status = -1;
  result.files = regular_files(work);
  return result;
}

}  // namespace e2e
