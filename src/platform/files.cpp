// The disk file system on POSIX systems: input lookup, whole-file reading and instruction files
// written aside.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool is_readable_regular_file(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

// The temporary files being written, for the handler of the signals that end the program: it
// removes each by its name, prepared here in advance, and does nothing else that is unsafe there.
constexpr int temporary_slots = 4;
constexpr std::size_t temporary_name_room = 4096;
char temporary_names[temporary_slots][temporary_name_room];
volatile std::sig_atomic_t temporary_in_use[temporary_slots];
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_temporaries_and_end(int signal_number) {
  for (int slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] != 0) ::unlink(temporary_names[slot]);
  }
  // Ends as the signal would have: delivered again, with its default action, once this returns.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// The handler is installed once, for the signals that would end the program; a signal the
// program was started to ignore (nohup, a background job) stays ignored.
void install_ending_handler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : ending_signals) {
    struct sigaction old_action {};
    if (::sigaction(signal_number, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    sigemptyset(&action.sa_mask);
    for (const int other : ending_signals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

// Holds the ending signals back while it lives, so that a temporary file and its entry for the
// handler come and go together.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : ending_signals) sigaddset(&held, signal_number);
    ::sigprocmask(SIG_BLOCK, &held, &old_mask_);
  }
  ~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_mask_;
};

/// Enters `name` for the handler; the slot, or -1 when none is free or the name is too long.
int register_temporary(const std::string& name) {
  if (name.size() >= temporary_name_room) return -1;
  for (int slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] != 0) continue;
    std::memcpy(temporary_names[slot], name.c_str(), name.size() + 1);
    temporary_in_use[slot] = 1;
    return slot;
  }
  return -1;
}

void release_temporary(int slot) {
  if (slot >= 0) temporary_in_use[slot] = 0;
}

// Records are gathered in memory and written with one call when the file is kept, under a
// temporary name of its own beside the final one, which the file takes only then: an existing file
// of that name is replaced by a whole one or stays as it was.
class DiskOutputFile final : public OutputFile {
 public:
  DiskOutputFile(int descriptor, int slot, std::string temporary_name, std::string name)
      : descriptor_(descriptor), slot_(slot), temporary_name_(std::move(temporary_name)), name_(std::move(name)) {
    contents_.reserve(1 << 15);  // an instruction file of 300 atoms
  }
  ~DiskOutputFile() override {
    if (descriptor_ >= 0) close_delete();
  }
  void write_record(std::string_view record) override {
    contents_.append(record);
    contents_ += '\n';
  }
  bool close_keep() override {
    if (descriptor_ < 0) return false;
    bool kept = write_all();
    if (::close(descriptor_) != 0) kept = false;
    descriptor_ = -1;
    const EndingSignalsHeld held;
    if (kept && std::rename(temporary_name_.c_str(), name_.c_str()) != 0) kept = false;
    if (!kept) ::unlink(temporary_name_.c_str());
    release_temporary(slot_);
    return kept;
  }
  void close_delete() override {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    descriptor_ = -1;
    const EndingSignalsHeld held;
    ::unlink(temporary_name_.c_str());
    release_temporary(slot_);
  }

 private:
  bool write_all() {
    std::size_t written = 0;
    while (written < contents_.size()) {
      const ssize_t n = ::write(descriptor_, contents_.data() + written, contents_.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // a full disk, a file-size limit
      written += static_cast<std::size_t>(n);
    }
    return true;
  }

  int descriptor_;
  int slot_;  // the handler's entry for the temporary file, or -1
  std::string temporary_name_;
  std::string name_;
  std::string contents_;
};

/// Creates a new file named "." + name + "." + the process and a serial number in the directory of
/// `name`, with the permissions a new file gets; its descriptor, or -1 when none can be made.
int create_temporary_beside(const std::string& name, unsigned& serial, std::string& temporary_name) {
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_name = directory + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    const int descriptor = ::open(temporary_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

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
  return !name.empty() && ::lstat(std::string(name).c_str(), &info) == 0;
}

bool DiskFileSystem::same_file(std::string_view a, std::string_view b) {
  struct stat first {};
  struct stat second {};
  return ::stat(std::string(a).c_str(), &first) == 0 && ::stat(std::string(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::unique_ptr<OutputFile> DiskFileSystem::create_output(std::string_view name) {
  const std::string path(name);
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    // The old entry is replaced by a new file, never written through: what a symbolic or hard
    // link points to (outside the working directory perhaps) stays as it was. A directory, or a
    // file that may not be written, is refused.
    if (!S_ISLNK(info.st_mode) && !S_ISREG(info.st_mode)) return nullptr;
    if (S_ISREG(info.st_mode) && ::access(path.c_str(), W_OK) != 0) return nullptr;
  }
  install_ending_handler();
  const EndingSignalsHeld held;
  std::string temporary_name;
  const int descriptor = create_temporary_beside(path, temporary_serial_, temporary_name);
  if (descriptor < 0) return nullptr;
  // A replacing file keeps the permission bits of the one it replaces; a link's do not count.
  if (S_ISREG(info.st_mode)) ::fchmod(descriptor, info.st_mode & 0777);
  const int slot = register_temporary(temporary_name);
  return std::make_unique<DiskOutputFile>(descriptor, slot, std::move(temporary_name), path);
}

}  // namespace platform
