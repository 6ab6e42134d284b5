// Holding a file's bytes: a string, or a read-only mapping of the file.
#include "platform/file_bytes.h"

#include <sys/mman.h>

#include <utility>

namespace platform {

FileBytes::FileBytes(FileBytes&& other) noexcept
    : text_(std::move(other.text_)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mapping_size_(std::exchange(other.mapping_size_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    release();
    text_ = std::move(other.text_);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mapping_size_ = std::exchange(other.mapping_size_, 0);
  }
  return *this;
}

FileBytes::~FileBytes() { release(); }

bool FileBytes::map(int descriptor, std::size_t size) {
  release();
  if (size == 0) return false;
  int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;  // the whole file is read anyway: map it in one go rather than page by page
#endif
  void* const mapping = ::mmap(nullptr, size, PROT_READ, flags, descriptor, 0);
  if (mapping == MAP_FAILED) return false;
  mapping_ = mapping;
  mapping_size_ = size;
  return true;
}

void FileBytes::release() {
  if (mapping_ != nullptr) ::munmap(mapping_, mapping_size_);
  mapping_ = nullptr;
  mapping_size_ = 0;
  text_.clear();
  text_.shrink_to_fit();
}

}  // namespace platform
