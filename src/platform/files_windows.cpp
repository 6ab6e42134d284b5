// The disk file system on Windows: input lookup, whole-file reading and instruction files written
// aside, through the wide-character calls. Names are UTF-8 (or, when they are not valid UTF-8, in
// the system's code page), as the bytes a POSIX system would store.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  UINT page = CP_UTF8;
  int n = ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (n == 0) {
    page = CP_ACP;
    n = ::MultiByteToWideChar(page, 0, text.data(), length, nullptr, 0);
  }
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(page, page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, text.data(), length, out.data(), n);
  return out;
}

std::string narrow(const wchar_t* text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE open_for_reading(const std::string& path) {
  return ::CreateFileW(wide(path).c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A regular file on a disk: a directory does not open here, and a device (CON, NUL) is no disk file.
bool is_readable_regular_file(const std::string& path) {
  if (path.find_first_of("*?") != std::string::npos) return false;
  const Handle file(open_for_reading(path));
  return file.valid() && ::GetFileType(file.get()) == FILE_TYPE_DISK;
}

// The temporary files being written, for the handler of console events that end the program (it
// runs on a thread of its own): it deletes each by its name, prepared here in advance.
constexpr int temporary_slots = 4;
constexpr std::size_t temporary_name_room = 32768;
wchar_t temporary_names[temporary_slots][temporary_name_room];
std::atomic<bool> temporary_in_use[temporary_slots];

BOOL WINAPI remove_temporaries_on_ending(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
      event == CTRL_SHUTDOWN_EVENT) {
    for (int slot = 0; slot < temporary_slots; ++slot) {
      if (temporary_in_use[slot].load()) ::DeleteFileW(temporary_names[slot]);
    }
  }
  return FALSE;  // the program then ends as it would have
}

void install_ending_handler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::SetConsoleCtrlHandler(remove_temporaries_on_ending, TRUE);
}

int register_temporary(const std::wstring& name) {
  if (name.size() >= temporary_name_room) return -1;
  for (int slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot].load()) continue;
    std::wmemcpy(temporary_names[slot], name.c_str(), name.size() + 1);
    temporary_in_use[slot].store(true);
    return slot;
  }
  return -1;
}

void release_temporary(int slot) {
  if (slot >= 0) temporary_in_use[slot].store(false);
}

// Records are gathered in memory and written with one call when the file is kept, under a
// temporary name of its own beside the final one, which the file takes only then, in one step
// that replaces an existing file: an older file is replaced by a whole one or stays as it was.
class DiskOutputFile final : public OutputFile {
 public:
  DiskOutputFile(HANDLE file, int slot, std::wstring temporary_name, std::wstring name)
      : file_(file), slot_(slot), temporary_name_(std::move(temporary_name)), name_(std::move(name)) {
    contents_.reserve(1 << 15);  // an instruction file of 300 atoms
  }
  ~DiskOutputFile() override {
    if (file_ != INVALID_HANDLE_VALUE) close_delete();
  }
  void write_record(std::string_view record) override {
    contents_.append(record);
    contents_ += '\n';
  }
  bool close_keep() override {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    bool kept = write_all();
    if (!::CloseHandle(file_)) kept = false;
    file_ = INVALID_HANDLE_VALUE;
    if (kept) kept = put_in_place();
    if (!kept) ::DeleteFileW(temporary_name_.c_str());
    release_temporary(slot_);
    return kept;
  }
  void close_delete() override {
    if (file_ == INVALID_HANDLE_VALUE) return;
    ::CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    ::DeleteFileW(temporary_name_.c_str());
    release_temporary(slot_);
  }

 private:
  bool write_all() {
    std::size_t written = 0;
    while (written < contents_.size()) {
      const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(contents_.size() - written, 1u << 30));
      DWORD n = 0;
      if (!::WriteFile(file_, contents_.data() + written, piece, &n, nullptr) || n == 0) return false;
      written += n;
    }
    return true;
  }

  // A link of the name is replaced, never written through; a link to a directory (a junction)
  // cannot be moved onto, so it goes first.
  bool put_in_place() {
    constexpr DWORD how = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (::MoveFileExW(temporary_name_.c_str(), name_.c_str(), how)) return true;
    const DWORD attributes = ::GetFileAttributesW(name_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return false;
    }
    return ::RemoveDirectoryW(name_.c_str()) && ::MoveFileExW(temporary_name_.c_str(), name_.c_str(), how);
  }

  HANDLE file_;
  int slot_;  // the handler's entry for the temporary file, or -1
  std::wstring temporary_name_;
  std::wstring name_;
  std::string contents_;
};

}  // namespace

std::optional<std::string> DiskFileSystem::find_input(std::string_view name) {
  const std::string exact(name);
  if (exact.empty() || exact.find_first_of("*?") != std::string::npos) return std::nullopt;
  std::string directory;
  std::string base = exact;
  if (const auto slash = exact.find_last_of("/\\"); slash != std::string::npos) {
    directory = exact.substr(0, slash + 1);
    base = exact.substr(slash + 1);
  }
  // The file system ignores letter case itself: the directory is listed, so that the name used is
  // the one the file has, as on a system that keeps case.
  WIN32_FIND_DATAW entry;
  const HANDLE search =
      ::FindFirstFileExW(wide(directory + "*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::string> matches;
  bool exact_found = false;
  do {
    const std::string entry_name = narrow(entry.cFileName);
    if (!same_name_ignoring_case(entry_name, base)) continue;
    const std::string path = directory + entry_name;
    if (!is_readable_regular_file(path)) continue;
    if (entry_name == base) exact_found = true;
    matches.push_back(path);
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
  if (exact_found) return exact;
  if (matches.size() != 1) return std::nullopt;
  return matches.front();
}

bool DiskFileSystem::read_file(const std::string& name, std::string& contents) {
  std::FILE* file = ::_wfopen(wide(name).c_str(), L"rb");
  if (file == nullptr) return false;
  contents.clear();
  return read_and_close(file, contents);
}

bool DiskFileSystem::read_bytes(const std::string& name, FileBytes& bytes) {
  bool done = false;
  {
    const Handle file(open_for_reading(name));
    if (!file.valid()) return false;
    LARGE_INTEGER size{};
    done = ::GetFileType(file.get()) == FILE_TYPE_DISK && ::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 &&
           static_cast<unsigned long long>(size.QuadPart) < SIZE_MAX &&
           bytes.read(
               [&file](char* room, std::size_t size) -> std::ptrdiff_t {
                 DWORD n = 0;
                 const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
                 if (!::ReadFile(file.get(), room, piece, &n, nullptr)) return -1;
                 return static_cast<std::ptrdiff_t>(n);
               },
               static_cast<std::size_t>(size.QuadPart));
  }
  // An empty file, one that is not on a disk, or one that grew while it was read: as read_file reads it.
  return done || FileSystem::read_bytes(name, bytes);
}

bool DiskFileSystem::exists(std::string_view name) {
  return !name.empty() && ::GetFileAttributesW(wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DiskFileSystem::same_file(std::string_view a, std::string_view b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  auto identify = [](std::string_view name, BY_HANDLE_FILE_INFORMATION& info) {
    if (name.empty()) return false;
    const Handle file(
        ::CreateFileW(wide(name).c_str(), 0, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && ::GetFileInformationByHandle(file.get(), &info);
  };
  return identify(a, first) && identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

std::unique_ptr<OutputFile> DiskFileSystem::create_output(std::string_view name) {
  const std::string path(name);
  const std::wstring wide_path = wide(path);
  const DWORD attributes = ::GetFileAttributesW(wide_path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    // A directory, or a file that may not be written, is refused; a link is replaced.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return nullptr;
    const Handle writable(::CreateFileW(wide_path.c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!writable.valid() || ::GetFileType(writable.get()) != FILE_TYPE_DISK) return nullptr;
  }
  install_ending_handler();
  const std::size_t slash = path.find_last_of("/\\");
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring temporary_name = wide(directory + "." + base + "." + std::to_string(::GetCurrentProcessId()) +
                                             "-" + std::to_string(++temporary_serial_));
    // Shared for deletion, so that the handler of an ending event can delete it while it is open.
    const HANDLE file = ::CreateFileW(temporary_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      const int slot = register_temporary(temporary_name);
      return std::make_unique<DiskOutputFile>(file, slot, temporary_name, wide_path);
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return nullptr;
  }
  return nullptr;
}

}  // namespace platform
