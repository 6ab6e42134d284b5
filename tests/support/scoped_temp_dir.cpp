// Making and removing a test's temporary directory, whole-file reads and writes, directory listings.
#include "support/scoped_temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace test_support {

// Gives a test a directory of its own, with helpers to fill and inspect it. The constructor tries
// up to 100 random names and sets path_ once it has created a directory itself. An empty path_
// marks failure, and the destructor and make_directory() test it before they touch the disk.
ScopedTempDir::ScopedTempDir(const std::string& purpose) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "cif2kavel_" + purpose + "_";
    // Each character takes five bits as an index from 0 to 31: bits of 33 give 33 & 31 = 1, "b",
    // then 33 >> 5 = 1, "b" again.
    for (std::uint64_t bits = random(), i = 0; i < 8; ++i, bits >>= 5)
      name += "abcdefghijklmnopqrstuvwxyz012345"[bits & 31];
    const std::filesystem::path path = base / name;
    if (std::filesystem::create_directory(path, error)) {
      path_ = path.generic_string();
      return;
    }
    // No error here means that the directory existed already, so another name is tried.
    if (error) return;
  }
}

ScopedTempDir::~ScopedTempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Files a test made read-only still go: the directories they stand in are writable.
  std::filesystem::remove_all(path_, ignored);
}

bool ScopedTempDir::make_directory(const std::string& name) const {
  std::error_code error;
  return !path_.empty() && std::filesystem::create_directory(*this / name, error);
}

void write_file(const std::string& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> names_in(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // Directory iteration has no set order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
