// In-memory files: lookup with the letter-case rule, and output files kept when closed.
#include "support/memory_file_system.h"

namespace test_support {
namespace {

// Keeps files as a map from name to contents and hands out output files that write into that same
// map. Records gather in the output's own buffer and reach the map in one assignment when
// close_keep succeeds, so until then, and after a failed close or close_delete, lookups and reads
// see the map unchanged. The output refers to the map directly, so it must not outlive the file
// system.
class MemoryOutputFile final : public platform::OutputFile {
 public:
  MemoryOutputFile(std::map<std::string, std::string>& files, std::string name, bool close_fails)
      : files_(files), name_(std::move(name)), close_fails_(close_fails) {}
  void write_record(std::string_view record) override {
    contents_.append(record);
    contents_ += '\n';
  }
  bool close_keep() override {
    // Only the first close counts: keeping after close_delete, or twice, stores nothing and says
    // false.
    if (closed_) return false;
    closed_ = true;
    if (close_fails_) return false;
    files_[name_] = contents_;
    return true;
  }
  void close_delete() override { closed_ = true; }

 private:
  std::map<std::string, std::string>& files_;
  std::string name_;
  std::string contents_;
  bool close_fails_;
  bool closed_ = false;
};

}  // namespace

std::optional<std::string> MemoryFileSystem::find_input(std::string_view name) {
  const std::string exact(name);
  if (files_.count(exact) != 0) return exact;
  std::optional<std::string> found;
  int matches = 0;
  for (const auto& [file_name, contents] : files_) {
    if (platform::same_name_ignoring_case(file_name, exact)) {
      ++matches;
      found = file_name;
    }
  }
  // An inexact match must be the only one: with "A.cif" and "a.CIF" held, "a.cif" finds nothing.
  if (matches != 1) return std::nullopt;
  return found;
}

bool MemoryFileSystem::read_file(const std::string& name, std::string& contents) {
  const auto it = files_.find(name);
  if (it == files_.end()) return false;
  contents = it->second;
  return true;
}

bool MemoryFileSystem::exists(std::string_view name) {
  const std::string key(name);
  return files_.count(key) != 0;
}

bool MemoryFileSystem::same_file(std::string_view a, std::string_view b) { return a == b && exists(a); }

std::unique_ptr<platform::OutputFile> MemoryFileSystem::create_output(std::string_view name) {
  const std::string file_name(name);
  // Decided at creation, so fail_close_of must come first; while unset, it equals no name.
  return std::make_unique<MemoryOutputFile>(files_, file_name, failing_close_ == file_name);
}

}  // namespace test_support
