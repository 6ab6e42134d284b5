// Fuzz harness: the reader against the reader as it stood before the byte scan (fuzz/reference/),
// over an arbitrary file. Both get the same calls: the dictionary loaded from the input (with
// "valid" or "validdtype"), the input opened as a CIF, every block scanned, every name the input
// may hold read as a number and as texts of three lengths, every possible loop walked, text fields
// followed line by line, and at the end a block asked for by name. After every call the results,
// the values (to the bit), the texts, loop_more, text_more and the console transcripts must agree;
// a fatal stop must come at the same call with the same two records.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"
#include "reference/cif_reader.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"

namespace {

constexpr std::string_view cif_name = "fuzz.cif";
constexpr std::string_view dictionary_name = "cifdic.c91";

/// Set FUZZ_TRACE to see every call while a finding is replayed.
const bool tracing = std::getenv("FUZZ_TRACE") != nullptr;

/// Shows both sides of a difference before the check fails, so that a finding explains itself.
void show(const char* what, std::string_view name, std::string_view now, std::string_view before) {
  if (now == before) return;
  std::fprintf(stderr, "%s differs for %.*s:\n  now:    [%.*s]\n  before: [%.*s]\n", what, static_cast<int>(name.size()),
               name.data(), static_cast<int>(std::min<std::size_t>(now.size(), 200)), now.data(),
               static_cast<int>(std::min<std::size_t>(before.size(), 200)), before.data());
}

/// The two readers side by side, each with a console of its own, over the same files.
struct Pair {
  test_support::MemoryFileSystem& files;
  test_support::ScriptedConsole new_console;
  test_support::ScriptedConsole old_console;
  std::unique_ptr<CifReader> now = std::make_unique<CifReader>(new_console, files);
  std::unique_ptr<reference::CifReader> before = std::make_unique<reference::CifReader>(old_console, files);
  bool stopped = false;

  explicit Pair(test_support::MemoryFileSystem& f) : files(f) {}

  /// Runs the same call on both; false once both have stopped (a fatal error, at the same call).
  template <typename NewCall, typename OldCall>
  bool both(NewCall new_call, OldCall old_call) {
    if (stopped) return false;
    bool new_stopped = false;
    bool old_stopped = false;
    try {
      new_call(*now);
    } catch (const platform::FatalStop&) {
      new_stopped = true;
    }
    try {
      old_call(*before);
    } catch (const platform::FatalStop&) {
      old_stopped = true;
    }
    show("transcript", "", new_console.transcript(), old_console.transcript());
    if (tracing) {
      std::fprintf(stderr, "  loop_more %d %d text_more %d %d\n", now->loop_more(), before->loop_more(), now->text_more(),
                   before->text_more());
    }
    FUZZ_CHECK(new_stopped == old_stopped);
    FUZZ_CHECK(new_console.transcript() == old_console.transcript());
    FUZZ_CHECK(now->loop_more() == before->loop_more());
    FUZZ_CHECK(now->text_more() == before->text_more());
    FUZZ_CHECK(now->block_name() == before->block_name());
    stopped = new_stopped;
    return !stopped;
  }

  bool block(std::string_view name) {
    bool a = false;
    bool b = false;
    both([&](CifReader& r) { a = r.block_(name); }, [&](reference::CifReader& r) { b = r.block_(name); });
    if (tracing) std::fprintf(stderr, "block_ [%.*s]: %d %d\n", static_cast<int>(name.size()), name.data(), a, b);
    FUZZ_CHECK(a == b);
    return a && !stopped;
  }

  void number(const std::string& name) {
    float values[2] = {-7.0f, -7.0f};
    float sus[2] = {-9.0f, -9.0f};
    bool found[2] = {false, false};
    both([&](CifReader& r) { found[0] = r.numval_(name, values[0], sus[0]); },
         [&](reference::CifReader& r) { found[1] = r.numval_(name, values[1], sus[1]); });
    if (tracing) std::fprintf(stderr, "numval_ %s: %d %g %g\n", name.c_str(), found[1], values[1], sus[1]);
    FUZZ_CHECK(found[0] == found[1]);
    FUZZ_CHECK(std::memcmp(&values[0], &values[1], sizeof(float)) == 0);
    FUZZ_CHECK(std::memcmp(&sus[0], &sus[1], sizeof(float)) == 0);
  }

  /// textval_ into a text of `length` characters, and on while the field has lines (bounded).
  void text(const std::string& name, std::size_t length, int line_bound) {
    for (int lines = 0; lines <= line_bound; ++lines) {
      std::string texts[2] = {std::string(length, '#'), std::string(length, '#')};
      bool found[2] = {false, false};
      both([&](CifReader& r) { found[0] = r.textval_(name, texts[0]); },
           [&](reference::CifReader& r) { found[1] = r.textval_(name, texts[1]); });
      if (tracing) std::fprintf(stderr, "textval_ %s (%zu): %d [%s]\n", name.c_str(), length, found[1], texts[1].substr(0, 40).c_str());
      show("text", name, texts[0], texts[1]);
      FUZZ_CHECK(found[0] == found[1]);
      FUZZ_CHECK(texts[0] == texts[1]);
      if (stopped || !now->text_more()) return;
    }
    FUZZ_CHECK(!"a text field with more lines than the file");
  }
};

/// Possible names and loop headers of the input, from a rough split at blanks and line ends.
struct Outline {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> loops;
  std::string first_block;
  int lines = 1;
  int words = 1;
};

Outline outline_of(std::string_view input) {
  Outline outline;
  std::vector<std::string> words;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    const bool end = i == input.size() || input[i] == ' ' || input[i] == '\t' || input[i] == '\n' || input[i] == '\r';
    if (i < input.size() && input[i] == '\n') ++outline.lines;
    if (!end) continue;
    if (i > begin) words.emplace_back(input.substr(begin, i - begin));
    begin = i + 1;
  }
  outline.words += static_cast<int>(words.size());
  std::set<std::string> seen;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::string& word = words[w];
    if (word[0] == '_' && seen.size() < 300 && seen.insert(word).second) outline.names.push_back(word);
    if (outline.first_block.empty() && word.rfind("data_", 0) == 0 && word.size() > 5) {
      outline.first_block = word.substr(5);
    }
    if (word.rfind("loop_", 0) != 0 || outline.loops.size() >= 100) continue;
    std::vector<std::string> header;
    for (std::size_t n = w + 1; n < words.size() && words[n][0] == '_'; ++n) header.push_back(words[n]);
    if (!header.empty()) outline.loops.push_back(std::move(header));
  }
  return outline;
}

void read_block(Pair& pair, const Outline& outline, std::uint8_t flavour) {
  constexpr std::array<std::size_t, 3> lengths = {8, 80, 2100};
  for (const std::vector<std::string>& header : outline.loops) {
    // Walks bounded by the number of words: the names of a possible header may take turns.
    for (int pass = 0; pass < outline.words && !pair.stopped; ++pass) {
      for (const std::string& name : header) {
        if ((flavour + pass) % 2 == 0) {
          pair.number(name);
        } else {
          pair.text(name, lengths[(flavour + pass) % 3], outline.lines);
        }
      }
      if (!pair.now->loop_more()) break;
    }
  }
  for (const std::string& name : outline.names) {
    pair.number(name);
    for (const std::size_t length : lengths) pair.text(name, length, outline.lines);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  test_support::MemoryFileSystem files;
  files.add_file(std::string(cif_name), input);
  files.add_file(std::string(dictionary_name), input);
  const Outline outline = outline_of(input);
  const std::uint8_t flavour = size > 0 ? bytes[size - 1] : 0;

  Pair pair(files);
  const std::string_view options = flavour % 3 == 0 ? "validdtype" : "valid";
  if (flavour % 2 == 0) {
    bool loaded[2] = {false, false};
    if (!pair.both([&](CifReader& r) { loaded[0] = r.dict_(dictionary_name, options); },
                   [&](reference::CifReader& r) { loaded[1] = r.dict_(dictionary_name, options); })) {
      return 0;  // both stopped at the same fault of the dictionary
    }
    FUZZ_CHECK(loaded[0] == loaded[1]);
  }
  bool opened[2] = {false, false};
  pair.both([&](CifReader& r) { opened[0] = r.open_(cif_name); },
            [&](reference::CifReader& r) { opened[1] = r.open_(cif_name); });
  FUZZ_CHECK(opened[0] && opened[1]);
  for (int blocks = 0; blocks <= outline.words && pair.block(" "); ++blocks) read_block(pair, outline, flavour);
  if (!pair.stopped && !outline.first_block.empty() && pair.block(outline.first_block)) {
    read_block(pair, outline, static_cast<std::uint8_t>(flavour + 1));
  }
  return 0;
}
