// Holding a copy of a file's bytes: a string, or a buffer of its own filled by the system's reads.
#include "platform/file_bytes.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <utility>

namespace platform {

namespace {

#ifdef _WIN32

void* map_memory(std::size_t size) { return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void unmap_memory(void* buffer, std::size_t) { ::VirtualFree(buffer, 0, MEM_RELEASE); }

#else

// Linux makes the pages at once on request; elsewhere they come a fault at a time.
#ifdef MAP_POPULATE
constexpr int populate_pages = MAP_POPULATE;
#else
constexpr int populate_pages = 0;
#endif

// The pages are made at once where the system can: the read fills them all, and one call costs
// less than a fault a page.
void* map_memory(std::size_t size) {
  void* const buffer =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate_pages, -1, 0);
  return buffer == MAP_FAILED ? nullptr : buffer;
}

void unmap_memory(void* buffer, std::size_t size) { ::munmap(buffer, size); }

#endif

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : text_(std::move(other.text_)),
      buffer_(std::exchange(other.buffer_, nullptr)),
      buffer_size_(std::exchange(other.buffer_size_, 0)),
      length_(std::exchange(other.length_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    release();
    text_ = std::move(other.text_);
    buffer_ = std::exchange(other.buffer_, nullptr);
    buffer_size_ = std::exchange(other.buffer_size_, 0);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

FileBytes::~FileBytes() { release(); }

bool FileBytes::read(const ReadSome& read_some, std::size_t size) {
  release();
  // One byte more than the size, so that a file grown since its size was taken is noticed.
  const std::size_t capacity = size + 1;
  void* const buffer = map_memory(capacity);
  if (buffer == nullptr) return false;
  buffer_ = buffer;
  buffer_size_ = capacity;
  char* const bytes = static_cast<char*>(buffer);
  std::size_t got = 0;
  while (got < capacity) {
    const std::ptrdiff_t n = read_some(bytes + got, capacity - got);
    if (n == 0) break;
    if (n < 0) {
      release();
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  if (got == capacity) {
    release();
    return false;
  }
  length_ = got;
  return true;
}

void FileBytes::release() {
  if (buffer_ != nullptr) unmap_memory(buffer_, buffer_size_);
  buffer_ = nullptr;
  buffer_size_ = 0;
  length_ = 0;
  text_.clear();
  text_.shrink_to_fit();
}

}  // namespace platform
