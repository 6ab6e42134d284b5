// What the disk file systems share: names compared ignoring case, the names Windows cannot hold,
// whole-file reading by default, and the reading of an open stream.
#include <array>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {

// The platform floor stands below the text helpers, so it keeps this one case change of its own.
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

bool windows_cannot_hold(std::string_view name) {
  if (name.find_first_of("<>:\"|?*") != std::string_view::npos) return true;
  std::string stem(name.substr(0, name.find('.')));
  for (char& c : stem) c = lower_ascii(c);
  static constexpr std::array<std::string_view, 4> devices = {"con", "prn", "aux", "nul"};
  for (const std::string_view device : devices) {
    if (stem == device) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9.
  return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) && stem[3] >= '1' &&
         stem[3] <= '9';
}

// The bytes are always a copy. A file mapped instead would stop the program with a bus error
// when it shrinks while the program waits for a reply (an editor saving it in place), or when
// the CIF bears the name of an instruction file it is replaced by.
bool FileSystem::read_bytes(const std::string& name, FileBytes& bytes) {
  std::string contents;
  if (!read_file(name, contents)) return false;
  bytes = FileBytes(std::move(contents));
  return true;
}

bool read_and_close(std::FILE* file, std::string& contents) {
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace platform
