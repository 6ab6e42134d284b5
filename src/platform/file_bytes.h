// A file's bytes in memory, always a copy: a string, or a buffer of its own read straight from the file.
#pragma once

#include <cstddef>
#include <functional>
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

  /// Reads into `room` at most `size` bytes of an open file: how many it read, 0 at the file's
  /// end, a negative number when reading failed.
  using ReadSome = std::function<std::ptrdiff_t(char* room, std::size_t size)>;

  /// Reads a file whose size is `size` to its end into memory of its own, by calls of `read_some`.
  /// False (and nothing held) when the memory cannot be had, reading fails, or the file has grown
  /// beyond `size`: then the caller reads it some other way.
  bool read(const ReadSome& read_some, std::size_t size);

  std::string_view view() const {
    return buffer_ != nullptr ? std::string_view(static_cast<const char*>(buffer_), length_) : std::string_view(text_);
  }
  /// The bytes, to be changed in place.
  char* data() { return buffer_ != nullptr ? static_cast<char*>(buffer_) : text_.data(); }
  /// Keeps only the first `length` bytes (no more than are held).
  void shorten(std::size_t length) {
    if (buffer_ != nullptr) {
      length_ = length < length_ ? length : length_;
    } else if (length < text_.size()) {
      text_.resize(length);
    }
  }

 private:
  void release();

  std::string text_;
  void* buffer_ = nullptr;  // an anonymous mapping of buffer_size_ bytes, length_ of them read
  std::size_t buffer_size_ = 0;
  std::size_t length_ = 0;
};

}  // namespace platform
