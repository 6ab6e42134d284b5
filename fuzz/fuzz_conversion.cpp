// Fuzz harness: the whole conversion run in-process over an arbitrary CIF, every block accepted,
// files in memory. Whatever the input, the run must end (normally or by the fatal stop), offer
// each block at most once, leave the CIF as it was, and leave only complete instruction files
// with names of its own making; and the same file with CRLF line ends must convert exactly alike.
// Inputs of odd length are converted with the dictionary check on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "run/conversion_run.h"
#include "run/dialogue.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"
#include "support/text_lines.h"

namespace {

constexpr std::string_view cif_name = "fuzz.cif    ";  // the dialogue's 12-character field
constexpr std::string_view dictionary_name = "cifdic.c91";

// A dictionary of a few names, enough for the checks to find some and miss others.
constexpr std::string_view dictionary =
    "data_cell_length_\nloop_ _name '_cell_length_a' '_cell_length_b' '_cell_length_c'\n_type numb\n"
    "data_cell_angle_\nloop_ _name '_cell_angle_alpha' '_cell_angle_beta' '_cell_angle_gamma'\n_type numb\n"
    "data_atom_site_label\n_name '_atom_site_label'\n_type char\n"
    "data_symmetry_equiv_pos_as_xyz\n_name '_symmetry_equiv_pos_as_xyz'\n_type char\n";

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An instruction file name as the run forms it: up to eight characters of a block name, ".ins".
bool is_instruction_name(std::string_view name) {
  if (!ends_with(name, ".ins") || name.size() < 5 || name.size() > 12) return false;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 32 || code == 127) return false;
  }
  return true;
}

struct Outcome {
  std::string transcript;
  std::map<std::string, std::string> written;  // the instruction files left
};

Outcome convert(const std::string& input, bool check_dictionary) {
  test_support::MemoryFileSystem files;
  files.add_file("fuzz.cif", input);
  if (check_dictionary) files.add_file(std::string(dictionary_name), std::string(dictionary));

  // Every block is offered once and may ask the overwrite question: two prompts at most per
  // data_ word, in any letter case (a CIF 2.0 file's DATA_x opens a block). Running out of
  // replies would mean a block offered again.
  std::string lowered = input;
  for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  int data_words = 0;
  for (std::size_t at = lowered.find("data_"); at != std::string::npos; at = lowered.find("data_", at + 1)) {
    ++data_words;
  }
  test_support::ScriptedConsole console(std::vector<std::string>(static_cast<std::size_t>(2 * data_words), ""));
  try {
    run::ConsoleQuestions questions(console);
    run::convert_cif(cif_name, check_dictionary, questions, console, files);
  } catch (const platform::FatalStop&) {
    // The fatal reader stop: its two records are written, and no instruction file is open.
  } catch (const platform::InputEnded&) {
    FUZZ_CHECK(!"more prompts than blocks and overwrite questions");
  }

  Outcome outcome{console.transcript(), {}};
  for (const auto& [name, contents] : files.files()) {
    if (name == "fuzz.cif") {
      FUZZ_CHECK(contents == input);
    } else if (name == dictionary_name) {
      FUZZ_CHECK(check_dictionary && contents == dictionary);
    } else {
      FUZZ_CHECK(is_instruction_name(name));
      FUZZ_CHECK(contents.rfind("TITL    ", 0) == 0 && ends_with(contents, "\nHKLF    4\nEND\n"));
      outcome.written[name] = contents;
    }
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  const bool check_dictionary = size % 2 == 1;
  const Outcome plain = convert(input, check_dictionary);
  // Lines ended by "\r\n" convert exactly like lines ended by "\n".
  const Outcome crlf = convert(test_support::with_crlf(input), check_dictionary);
  FUZZ_CHECK(plain.transcript == crlf.transcript);
  FUZZ_CHECK(plain.written == crlf.written);
  return 0;
}
