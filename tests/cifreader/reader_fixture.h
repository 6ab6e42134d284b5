// Test helpers for the CIF reader: a reader over in-memory files, with the console transcript at hand.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"

namespace cifreader {

struct ReaderFixture {
  test_support::ScriptedConsole console;
  test_support::MemoryFileSystem files;
  std::unique_ptr<CifReader> reader = std::make_unique<CifReader>(console, files);

  /// Adds `text` as the file `name` and opens it.
  bool open(std::string_view text, const std::string& name = "test.cif") {
    files.add_file(name, std::string(text));
    return reader->open_(name);
  }
  std::string block() const { return std::string(text::FixedText<32>(reader->block_name()).trimmed()); }
  /// textval_ into a text of `length` characters; the text with its trailing blanks removed.
  std::string text(std::string_view name, bool& found, std::size_t length = 80) {
    std::string value(length, '#');
    found = reader->textval_(name, value);
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }
  std::string text(std::string_view name, std::size_t length = 80) {
    bool found = false;
    return text(name, found, length);
  }
  /// numval_ as "value" or "value(su)", or "none" when it gives false.
  std::string number(std::string_view name) {
    float value = 0.0f;
    float su = -1.0f;
    if (!reader->numval_(name, value, su)) return "none";
    std::string shown = std::to_string(value);
    if (su >= 0.0f) shown.append("(").append(std::to_string(su)).append(")");
    return shown;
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

}  // namespace cifreader
