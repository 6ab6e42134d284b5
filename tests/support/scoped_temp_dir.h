// A fresh directory in the system's temporary folder for one test, removed with everything in it
// when the test ends.
#pragma once

#include <string>
#include <vector>

namespace test_support {

class ScopedTempDir {
 public:
  /// Makes cif2kavel_`purpose`_ and eight random characters in the temporary folder; path() is
  /// empty when it could not be made.
  explicit ScopedTempDir(const std::string& purpose);
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }
  /// path() + "/" + name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  /// Makes the directory path() + "/" + name; false when it could not be made.
  bool make_directory(const std::string& name) const;

 private:
  std::string path_;
};

/// Writes `bytes` to the file at `path`, replacing it.
void write_file(const std::string& path, const std::string& bytes);
/// The whole contents of a file; empty when it cannot be read.
std::string read_file(const std::string& path);
/// The names in a directory but "." and "..", sorted; none when it cannot be read.
std::vector<std::string> names_in(const std::string& directory);

}  // namespace test_support
