// The disk file system on POSIX systems: input lookup, whole-file reading and instruction files
// written aside (unnamed until complete where Linux allows).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ending_signals.h"

namespace platform {
namespace {

bool is_readable_regular_file(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

bool write_all(int descriptor, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a full disk, a file-size limit
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::string directory_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// A file being written under a temporary name of its own, entered for the handler of the ending
// signals (slot -1: no room was left there).
struct Temporary {
  int descriptor = -1;
  int slot = -1;
  std::string name;
};

unsigned temporary_serial = 0;  // makes each temporary name of this process its own

/// Creates a new file named "." + base + "." + the process and a serial number in the directory of
/// `name`, with the permissions a new file gets, and enters it for the handler; descriptor -1 when
/// none can be made.
Temporary create_temporary_beside(const std::string& name) {
  install_ending_handler();
  const EndingSignalsHeld held;
  const std::string directory = directory_of(name);
  const std::string base = name.substr(directory.size());
  Temporary temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary.name =
        directory + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(++temporary_serial);
    temporary.descriptor = ::open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temporary.descriptor >= 0 || errno != EEXIST) break;
  }
  if (temporary.descriptor >= 0) temporary.slot = register_temporary(temporary.name);
  return temporary;
}

/// Closes the temporary file and, when `written` and the close succeeded, gives it `name` (an
/// atomic rename); deletes it otherwise. True when it took the name.
bool put_in_place(Temporary& temporary, const std::string& name, bool written) {
  bool kept = written;
  if (::close(temporary.descriptor) != 0) kept = false;
  temporary.descriptor = -1;
  const EndingSignalsHeld held;
  if (kept && std::rename(temporary.name.c_str(), name.c_str()) != 0) kept = false;
  if (!kept) ::unlink(temporary.name.c_str());
  release_temporary(temporary.slot);
  return kept;
}

#ifdef O_TMPFILE
/// A new unnamed file in the directory of `name` (Linux), or -1 with errno when the file system
/// refuses. Nothing of it is visible until it is linked, and it goes with its descriptor.
int create_unnamed_beside(const std::string& name) {
  const std::string directory = directory_of(name);
  return ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

/// Gives the unnamed file of `descriptor` the name `name`, which must be free. Through /proc, which
/// needs no privilege, else through the descriptor itself, which some systems allow.
bool link_unnamed(int descriptor, const std::string& name) {
  const std::string proc_path = "/proc/self/fd/" + std::to_string(descriptor);
  if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  return errno == ENOENT && ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

/// True when the failure of create_unnamed_beside says the file system has no unnamed files at all.
bool unnamed_files_unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR; }
#endif

// Records are gathered in memory and written with one call when the file is kept. A new file is,
// where the file system allows, an unnamed file in the target directory that is linked under its
// name only then: nothing of it is visible before, and an interrupt leaves nothing behind. Else the
// file is written under a temporary name of its own beside the final one, which it takes only then:
// an existing file of that name is replaced by a whole one or stays as it was.
class DiskOutputFile final : public OutputFile {
 public:
  /// An unnamed file of `descriptor`, to be linked as `name`.
  DiskOutputFile(int descriptor, std::string name) : unnamed_(descriptor), name_(std::move(name)) { reserve(); }
  /// A file under a temporary name, to be renamed `name`.
  DiskOutputFile(Temporary temporary, std::string name) : temporary_(std::move(temporary)), name_(std::move(name)) {
    reserve();
  }
  ~DiskOutputFile() override { close_delete(); }
  DiskOutputFile(const DiskOutputFile&) = delete;
  DiskOutputFile& operator=(const DiskOutputFile&) = delete;

  void write_record(std::string_view record) override {
    contents_.append(record);
    contents_ += '\n';
  }
  bool close_keep() override {
    if (unnamed_ >= 0) return link_into_place();
    if (temporary_.descriptor < 0) return false;
    return put_in_place(temporary_, name_, write_all(temporary_.descriptor, contents_));
  }
  void close_delete() override {
    if (unnamed_ >= 0) {
      ::close(unnamed_);  // an unnamed file goes with its descriptor
      unnamed_ = -1;
    }
    if (temporary_.descriptor < 0) return;
    ::close(temporary_.descriptor);
    temporary_.descriptor = -1;
    const EndingSignalsHeld held;
    ::unlink(temporary_.name.c_str());
    release_temporary(temporary_.slot);
  }

 private:
  void reserve() { contents_.reserve(1 << 15); }  // an instruction file of 300 atoms

  // The whole file written, the unnamed file takes its name. Where the link is refused (a file of
  // that name came meanwhile, or the system allows no such link) the bytes go under a temporary
  // name and are renamed into place, as for a replaced file.
  bool link_into_place() {
    const bool written = write_all(unnamed_, contents_);
#ifdef O_TMPFILE
    const bool linked = written && link_unnamed(unnamed_, name_);
#else
    const bool linked = false;
#endif
    const bool closed = ::close(unnamed_) == 0;
    unnamed_ = -1;
    if (linked && !closed) ::unlink(name_.c_str());  // this run's own file, linked a moment ago
    if (linked || !written) return linked && closed;
    temporary_ = create_temporary_beside(name_);
    if (temporary_.descriptor < 0) return false;
    return put_in_place(temporary_, name_, write_all(temporary_.descriptor, contents_));
  }

  int unnamed_ = -1;
  Temporary temporary_;
  std::string name_;
  std::string contents_;
};

}  // namespace

std::optional<std::string> DiskFileSystem::find_input(std::string_view name) {
  const std::string exact(name);
  if (exact.empty()) return std::nullopt;
  if (is_readable_regular_file(exact)) return exact;
  std::string directory = ".";
  std::string base = exact;
  if (const auto slash = exact.rfind('/'); slash != std::string::npos) {
    directory = exact.substr(0, slash + 1);
    base = exact.substr(slash + 1);
  }
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    if (!same_name_ignoring_case(entry->d_name, base)) continue;
    std::string path = directory == "." ? std::string(entry->d_name) : directory + entry->d_name;
    if (is_readable_regular_file(path)) matches.push_back(std::move(path));
  }
  ::closedir(dir);
  if (matches.size() != 1) return std::nullopt;
  return matches.front();
}

bool DiskFileSystem::read_file(const std::string& name, std::string& contents) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  contents.clear();
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0) contents.reserve(static_cast<std::size_t>(info.st_size));
  return read_and_close(file, contents);
}

bool DiskFileSystem::read_bytes(const std::string& name, FileBytes& bytes) {
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info {};
  const bool done = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                    bytes.read(
                        [descriptor](char* room, std::size_t size) -> std::ptrdiff_t {
                          for (;;) {
                            const ssize_t n = ::read(descriptor, room, size);
                            if (n >= 0 || errno != EINTR) return n;
                          }
                        },
                        static_cast<std::size_t>(info.st_size));
  ::close(descriptor);
  // An empty file, one that is not regular, or one that grew while it was read: as read_file reads it.
  return done || FileSystem::read_bytes(name, bytes);
}

bool DiskFileSystem::exists(std::string_view name) {
  struct stat info {};
  absent_name_.clear();
  if (name.empty()) return false;
  const std::string path(name);
  if (::lstat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) absent_name_ = path;
  return false;
}

bool DiskFileSystem::same_file(std::string_view a, std::string_view b) {
  struct stat first {};
  struct stat second {};
  return ::stat(std::string(a).c_str(), &first) == 0 && ::stat(std::string(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::unique_ptr<OutputFile> DiskFileSystem::create_output(std::string_view name) {
  const std::string path(name);
  // The name exists() has just found free needs no second look: an unnamed file is linked only
  // where no entry is, and the temporary file is renamed over whatever came meanwhile.
  const bool known_absent = path == absent_name_;
  absent_name_.clear();
  struct stat info {};
  const bool found = !known_absent && ::lstat(path.c_str(), &info) == 0;
  if (found) {
    // The old entry is replaced by a new file, never written through: what a symbolic or hard
    // link points to (outside the working directory perhaps) stays as it was. A directory, or a
    // file that may not be written, is refused.
    if (!S_ISLNK(info.st_mode) && !S_ISREG(info.st_mode)) return nullptr;
    if (S_ISREG(info.st_mode) && ::access(path.c_str(), W_OK) != 0) return nullptr;
  }
#ifdef O_TMPFILE
  if (!found && new_files_ == NewFiles::unnamed_where_possible) {
    const int descriptor = create_unnamed_beside(path);
    if (descriptor >= 0) return std::make_unique<DiskOutputFile>(descriptor, path);
    // Every instruction file goes to the working directory: a file system without unnamed files
    // is asked no more.
    if (unnamed_files_unsupported(errno)) new_files_ = NewFiles::temporary_name;
  }
#endif
  Temporary temporary = create_temporary_beside(path);
  if (temporary.descriptor < 0) return nullptr;
  // A replacing file keeps the permission bits of the one it replaces; a link's do not count.
  if (found && S_ISREG(info.st_mode)) ::fchmod(temporary.descriptor, info.st_mode & 0777);
  return std::make_unique<DiskOutputFile>(std::move(temporary), path);
}

}  // namespace platform
