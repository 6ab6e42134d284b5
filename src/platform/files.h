// File queries, whole-file reading and the instruction output file.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_bytes.h"

namespace platform {

/// Where the sections of a conversion write their records.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  virtual void write_record(std::string_view record) = 0;
};

/// A sequential text file of records, each written with "\n" after it.
class OutputFile : public RecordWriter {
 public:
  /// Closes the file and puts it in place of any file of its name; false when a write, the close
  /// or the replacement failed (what it held is then deleted, and an older file stays).
  virtual bool close_keep() = 0;
  /// Closes and deletes the file, whatever it holds; an older file of its name stays.
  virtual void close_delete() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The name to open for an input file: `name` itself when it exists, else the one file of the
  /// same directory whose name differs only in letter case. Directories and unreadable files
  /// count as absent. Nothing when there is no such file, or more than one differing in case.
  virtual std::optional<std::string> find_input(std::string_view name) = 0;

  /// Reads the whole file; false when it cannot be read.
  virtual bool read_file(const std::string& name, std::string& contents) = 0;

  /// The whole file as FileBytes; false when it cannot be read. By default read_file's string.
  virtual bool read_bytes(const std::string& name, FileBytes& bytes);

  /// True when something of exactly this name exists.
  virtual bool exists(std::string_view name) = 0;

  /// True when both names lead to one and the same existing file.
  virtual bool same_file(std::string_view a, std::string_view b) = 0;

  /// True when this system cannot hold a file of that name at all. None by default.
  virtual bool cannot_hold(std::string_view) { return false; }

  /// A new file that replaces any file of that name only when it is closed and kept; nothing
  /// when the file system refuses.
  virtual std::unique_ptr<OutputFile> create_output(std::string_view name) = 0;
};

/// True when the two names are equal but for the letter case of A to Z.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

/// True for a file name Windows cannot hold: one holding < > : " | ? *, or one whose part before
/// its first period is a device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, any case).
bool windows_cannot_hold(std::string_view name);

/// Reads the rest of the open stream into `contents` and closes it; false on a read error.
bool read_and_close(std::FILE* file, std::string& contents);

/// The real file system, names relative to the working directory.
class DiskFileSystem final : public FileSystem {
 public:
  /// How a new instruction file is made: on Linux an unnamed file linked under its name when
  /// complete, where the file system allows; else, and on other systems, a file under a temporary
  /// name renamed when complete (as a replacing file always is).
  enum class NewFiles { unnamed_where_possible, temporary_name };

  explicit DiskFileSystem(NewFiles new_files = NewFiles::unnamed_where_possible) : new_files_(new_files) {}
  std::optional<std::string> find_input(std::string_view name) override;
  bool read_file(const std::string& name, std::string& contents) override;
  /// A regular file is read straight into a buffer of its own (see FileBytes::read).
  bool read_bytes(const std::string& name, FileBytes& bytes) override;
  /// Also notes a name found free, so that create_output of that name next needs no second look.
  bool exists(std::string_view name) override;
  bool same_file(std::string_view a, std::string_view b) override;
#ifdef _WIN32
  bool cannot_hold(std::string_view name) override { return windows_cannot_hold(name); }
#endif
  std::unique_ptr<OutputFile> create_output(std::string_view name) override;

 private:
  [[maybe_unused]] NewFiles new_files_;
#ifdef _WIN32
  unsigned temporary_serial_ = 0;  // makes each temporary name of this process its own
#else
  std::string absent_name_;  // the name exists() found free just now, if any
#endif
};

}  // namespace platform
