// A file's bytes in memory, always a copy: a string, or a buffer of its own read straight from the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Owns a copy of the bytes of one file; moves, never copies. Later changes to the file do not
/// reach it.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string text) : text_(std::move(text)) {}
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  /// Reads the file open as `descriptor`, whose size is `size`, to its end into memory of its own.
  /// False (and nothing held) when the memory cannot be had, reading fails, or the file has grown
  /// beyond `size`: then the caller reads it some other way.
  bool read(int descriptor, std::size_t size);

  std::string_view view() const {
    return buffer_ != nullptr ? std::string_view(static_cast<const char*>(buffer_), length_) : std::string_view(text_);
  }

 private:
  void release();

  std::string text_;
  void* buffer_ = nullptr;  // an anonymous mapping of buffer_size_ bytes, length_ of them read
  std::size_t buffer_size_ = 0;
  std::size_t length_ = 0;
};

}  // namespace platform
