// Running the binary in a temporary directory and collecting what it left.
#include "run_binary.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::map<std::string, std::string> regular_files(const std::string& directory) {
  std::map<std::string, std::string> files;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string path = directory + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) files[entry->d_name] = read_file(path);
  }
  ::closedir(dir);
  return files;
}

}  // namespace

RunResult run_binary(const std::map<std::string, std::string>& given, const std::string& replies, int seconds,
                     const std::string& limits) {
  char pattern[] = "/tmp/cif2kavel_e2e_XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  const std::string work = root + "/work";
  ::mkdir(work.c_str(), 0755);
  for (const auto& [name, bytes] : given) {
    if (!name.empty() && name.back() == '/') {
      ::mkdir((work + "/" + name).c_str(), 0755);  // a directory in the way
    } else {
      write_file(work + "/" + name, bytes);
    }
  }
  write_file(root + "/replies", replies);
  const std::string command = "cd '" + work + "' && " + limits + (limits.empty() ? "" : "; ") + "timeout -s KILL " +
                              std::to_string(seconds) + " '" CIF2KAVEL_BINARY "' < ../replies > ../stdout 2> ../stderr";
  const int status = std::system(command.c_str());
  RunResult result;
  result.stdout_bytes = read_file(root + "/stdout");
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (result.exit_status == 137 || result.exit_status == 124) result.exit_status = -1;
  result.files = regular_files(work);
  std::system(("rm -rf '" + root + "'").c_str());
  return result;
}

}  // namespace e2e
