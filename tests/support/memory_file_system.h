// Files held in memory, for tests. Output files appear in files() once they are kept.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace test_support {

class MemoryFileSystem final : public platform::FileSystem {
 public:
  void add_file(const std::string& name, std::string contents) { files_[name] = std::move(contents); }
  const std::map<std::string, std::string>& files() const { return files_; }
  /// The output file of this name fails to close: close_keep keeps nothing and says false, as a
  /// full disk would make it (an older file of the name stays).
  void fail_close_of(const std::string& name) { failing_close_ = name; }

  std::optional<std::string> find_input(std::string_view name) override;
  bool read_file(const std::string& name, std::string& contents) override;
  bool exists(std::string_view name) override;
  bool same_file(std::string_view a, std::string_view b) override;
  std::unique_ptr<platform::OutputFile> create_output(std::string_view name) override;

 private:
  std::map<std::string, std::string> files_;
  std::optional<std::string> failing_close_;
};

}  // namespace test_support
