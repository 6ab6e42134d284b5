// A file's bytes in memory: read into a string, or mapped read-only from the file itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Owns the bytes of one file; moves, never copies. Mapped bytes stay valid until it is destroyed.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string text) : text_(std::move(text)) {}
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  /// Maps `size` bytes of the regular file open as `descriptor`; false (and nothing held) when the
  /// system refuses. Mapping spares the copy that reading makes, and the pages hold the file itself.
  bool map(int descriptor, std::size_t size);

  std::string_view view() const {
    return mapping_ != nullptr ? std::string_view(static_cast<const char*>(mapping_), mapping_size_)
                               : std::string_view(text_);
  }

 private:
  void release();

  std::string text_;
  void* mapping_ = nullptr;
  std::size_t mapping_size_ = 0;
};

}  // namespace platform
