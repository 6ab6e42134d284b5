// Fuzz harness: the reader over an arbitrary file. The input is loaded once as the dictionary
// (so that loading and the end-of-block checks run) and once as a plain CIF; every block is
// scanned, and every name the input may hold is read with numval_ and textval_, loops walked
// packet by packet and text fields line by line; then an open_ that fails leaves nothing of it to
// read, and every word read as a number by the fast path reads so by the general one too. A fatal
// reader error is an ordinary outcome.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "cifreader/cif_reader.h"
#include "cifreader/number.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"
#include "text/fixed_text.h"

namespace {

constexpr std::string_view cif_name = "fuzz.cif";
constexpr std::string_view dictionary_name = "cifdic.c91";

/// What the input may hold, found with a rough split at blanks, tabs and line ends: every word
/// that starts with "_" (a possible data name), the runs of such words after a "loop_" word (a
/// possible loop header), and bounds for how many lines a field and packets a loop can have.
struct Outline {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> loops;
  /// Every word, for the number readers.
  std::vector<std::string> all_words;
  int lines = 1;
  int words = 1;
};

Outline outline_of(std::string_view input) {
  Outline outline;
  std::vector<std::string> words;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    const bool end = i == input.size() || input[i] == ' ' || input[i] == '\t' || input[i] == '\n' || input[i] == '\r';
    // A line ends at "\n" and at a lone "\r".
    const bool line_end =
        i < input.size() && (input[i] == '\n' || (input[i] == '\r' && input.substr(i + 1, 1) != "\n"));
    if (line_end) ++outline.lines;
    if (!end) continue;
    if (i > begin) words.emplace_back(input.substr(begin, i - begin));
    begin = i + 1;
  }
  outline.words += static_cast<int>(words.size());
  outline.all_words = words;
  std::set<std::string> seen;
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (words[w][0] == '_' && seen.size() < 600 && seen.insert(words[w]).second) outline.names.push_back(words[w]);
    if (words[w].rfind("loop_", 0) != 0 || outline.loops.size() >= 200) continue;
    std::vector<std::string> header;
    for (std::size_t n = w + 1; n < words.size() && words[n][0] == '_'; ++n) header.push_back(words[n]);
    if (!header.empty()) outline.loops.push_back(std::move(header));
  }
  return outline;
}

// Reads one name with one accessor, following a text field to its end.
void read_name(cifreader::CifReader& reader, const std::string& name, bool as_number, const Outline& outline) {
  if (as_number) {
    float value = 0.0f;
    float su = 0.0f;
    reader.numval_(name, value, su);
    return;
  }
  text::FixedText<80> text;
  reader.textval_(name, text);
  for (int lines = 0; reader.text_more(); ++lines) {  // a text field's lines do not move a walk
    FUZZ_CHECK(lines <= outline.lines);
    reader.textval_(name, text);
  }
}

// Walks from packet to packet while the reader says packets remain, reading `names` in each.
// True when the walk ended within `limit` passes.
bool walk(cifreader::CifReader& reader, const std::vector<std::string>& names, bool as_number, const Outline& outline,
          int limit) {
  for (int read = 0; read < limit; ++read) {
    for (const std::string& name : names) read_name(reader, name, as_number, outline);
    if (!reader.loop_more()) return true;
  }
  return false;
}

// Each possible loop walked the way the converter walks one, then every possible name alone. A
// walk of one name always ends: with the loop's last packet, at once for a single item, and at
// once for an absent name when no walk is in progress (block_ ends one, and each walk here runs
// to its end). The names of a possible header may be those of different loops, whose walks then
// take turns without end: those walks are only bounded.
void walk_block(cifreader::CifReader& reader, const Outline& outline) {
  for (const std::vector<std::string>& header : outline.loops) {
    for (const bool as_number : {true, false}) {
      for (const std::string& name : header) {
        FUZZ_CHECK(!reader.loop_more());
        FUZZ_CHECK(walk(reader, {name}, as_number, outline, outline.words));
      }
      walk(reader, header, as_number, outline, outline.words);
      // One of the names that took turns ends the walk alone.
      for (const std::string& name : header) {
        if (reader.loop_more()) walk(reader, {name}, as_number, outline, outline.words);
      }
    }
  }
  for (const std::string& name : outline.names) {
    read_name(reader, name, true, outline);
    read_name(reader, name, false, outline);
  }
}

/// After an open_ that fails, nothing of the file read before can be read.
void read_nothing_after_failed_open(cifreader::CifReader& reader, const Outline& outline) {
  if (reader.open_("absent.cif")) std::abort();  // no such file
  text::FixedText<80> text;
  for (const std::string& name : outline.names) {
    float value = 0.0f;
    float su = 0.0f;
    FUZZ_CHECK(!reader.numval_(name, value, su));
    FUZZ_CHECK(!reader.textval_(name, text));
    FUZZ_CHECK(text.trimmed().empty());
  }
  FUZZ_CHECK(!reader.block_(" "));
}

/// The fast reading of the common number form gives what the general reading gives, bit for bit.
void check_number_paths(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    cifreader::NumberWithSu plain;
    if (!cifreader::read_plain_number(word, plain)) continue;
    cifreader::NumberWithSu general;
    FUZZ_CHECK(cifreader::read_general_number(word, general));
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(plain.value) == std::bit_cast<std::uint32_t>(general.value));
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(plain.su) == std::bit_cast<std::uint32_t>(general.su));
  }
}

void read_file(test_support::MemoryFileSystem& files, bool with_dictionary, const Outline& outline, int data_words) {
  test_support::ScriptedConsole console;
  auto reader = std::make_unique<cifreader::CifReader>(console, files);
  try {
    reader->units_(cifreader::reader_units::cif, cifreader::reader_units::output, cifreader::reader_units::scratch,
                   cifreader::reader_units::message);
    if (with_dictionary) {
      try {
        if (!reader->dict_(dictionary_name, "validdtype")) return;
      } catch (const platform::FatalStop&) {
        // As in the run: a dictionary that cannot be read leaves no checks, and the CIF is read.
      }
    }
    if (!reader->open_(cif_name)) std::abort();  // the file is there
    for (int blocks = 0; reader->block_(" "); ++blocks) {
      FUZZ_CHECK(blocks < data_words);  // each block is offered once
      walk_block(*reader, outline);
    }
  } catch (const platform::FatalStop&) {
    // A fatal reader error has written its two records: an ordinary end.
  }
  read_nothing_after_failed_open(*reader, outline);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  test_support::MemoryFileSystem files;
  files.add_file(std::string(cif_name), input);
  files.add_file(std::string(dictionary_name), input);
  // data_ words in any letter case: a CIF 2.0 file's DATA_x opens a block.
  std::string lowered = input;
  for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  int data_words = 0;
  for (std::size_t at = lowered.find("data_"); at != std::string::npos; at = lowered.find("data_", at + 1)) {
    ++data_words;
  }
  const Outline outline = outline_of(input);
  read_file(files, true, outline, data_words);
  read_file(files, false, outline, data_words);
  check_number_paths(outline.all_words);
  return 0;
}
