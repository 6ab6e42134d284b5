// Test helpers for the CIF reader: in-memory files and console, and a door to the internal operations.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cifreader/cif_reader.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "support/scripted_console.h"
#include "support/memory_file_system.h"

/// Lets tests call the reader's internal operations and set its state.
class CifReaderTestAccess {
 public:
  static reader_state& state(CifReader& reader) { return reader.state_; }
  static bool fetch_line(CifReader& reader) { return reader.fetch_line_(); }
  static void next_token(CifReader& reader) { reader.next_token_(); }
  static void parse_number(CifReader& reader) { reader.parse_number_(); }
  static FixedText<80> fold_name(std::string_view text) { return CifReader::fold_name_(text); }
  static void reader_error(CifReader& reader, std::string_view message) { reader.reader_error_(message); }
};

/// A reader over in-memory files, with the console transcript at hand.
struct ReaderFixture {
  test_support::ScriptedConsole console;
  test_support::MemoryFileSystem files;
  std::unique_ptr<CifReader> reader = std::make_unique<CifReader>(console, files);

  /// Adds `text` as the file `name` and opens it.
  bool open(std::string_view text, const std::string& name = "test.cif") {
    files.add_file(name, std::string(text));
    return reader->open_(name);
  }
  reader_state& state() { return CifReaderTestAccess::state(*reader); }
  void next_token() { CifReaderTestAccess::next_token(*reader); }
  std::string token() const {
    const reader_state& s = reader->state();
    return std::string(s.token_text.data(), static_cast<std::size_t>(s.token_length));
  }
  std::string kind() const { return std::string(reader->state().token_kind.view()); }
  std::string block() const { return std::string(reader->state().block_name.trimmed()); }
  /// textval_ into a text of `length` characters; the text with its trailing blanks removed.
  std::string text(std::string_view name, bool& found, std::size_t length = 80) {
    std::string value(length, '#');
    found = reader->textval_(name, value);
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }
  /// Runs `action`, which must stop with a fatal error; the transcript it wrote.
  template <typename Action>
  std::string fatal(Action action) {
    console.clear();
    try {
      action();
    } catch (const platform::FatalStop&) {
      return console.transcript();
    }
    return "no fatal stop; transcript: " + console.transcript();
  }
};
