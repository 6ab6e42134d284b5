// Fuzz harness: the reader over an arbitrary file. The input is loaded once as the dictionary
// (so that loading and the end-of-block checks run) and once as a plain CIF; every block is
// scanned, and every recorded name is read with numval_ and textval_, loops walked packet by
// packet and text fields line by line. A fatal reader error is an ordinary outcome.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "cifreader/cif_reader.h"
#include "check.h"
#include "dialogue/records/fixed_text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "support/scripted_console.h"
#include "support/memory_file_system.h"

namespace {

constexpr std::string_view cif_name = "fuzz.cif";
constexpr std::string_view dictionary_name = "cifdic.c91";


// Reads one name once with each accessor, following a text field to its end.
void read_name(CifReader& reader, std::string_view name) {
  float value = 0.0f;
  float su = 0.0f;
  reader.numval_(name, value, su);
  FixedText<80> text;
  reader.textval_(name, text);
  for (int lines = 0; reader.text_more(); ++lines) {
    FUZZ_CHECK(lines <= reader.state().line_count);
    reader.textval_(name, text);
  }
}

// True when entry k is the first of its name: a later entry of the same name is never reached.
bool first_of_its_name(const reader_state& s, int k) {
  for (int j = 0; j < k; ++j) {
    if (s.items[static_cast<std::size_t>(j)].item_name == s.items[static_cast<std::size_t>(k)].item_name) return false;
  }
  return true;
}

// Every name of the block alone, then each loop walked the way the converter walks one.
void walk_block(CifReader& reader) {
  const reader_state& s = reader.state();
  FUZZ_CHECK(s.name_count >= 0 && s.name_count <= reader_limits::max_names);
  const int names = s.name_count;
  for (int k = 0; k < names; ++k) {
    const item_entry& item = s.items[static_cast<std::size_t>(k)];
    const std::string name(item.item_name.view());
    read_name(reader, name);
    FUZZ_CHECK(item.item_loop >= 0 && item.item_loop <= reader_limits::max_loops);
    if (item.item_loop == 0 || item.item_extent != 1 || !first_of_its_name(s, k)) continue;
    // The names of this loop, in packet order, through every packet, by number and by text.
    const int packets = s.loops[static_cast<std::size_t>(item.item_loop - 1)].loop_packets;
    for (int pass = 0; pass < 2; ++pass) {
      int read = 0;
      do {
        for (int j = k; j < names; ++j) {
          if (s.items[static_cast<std::size_t>(j)].item_loop != item.item_loop || !first_of_its_name(s, j)) continue;
          const std::string member(s.items[static_cast<std::size_t>(j)].item_name.view());
          float value = 0.0f;
          float su = 0.0f;
          FixedText<80> text;
          if (pass == 1) {
            reader.textval_(member, text);
            for (int lines = 0; reader.text_more(); ++lines) {  // a text field's lines do not move the walk
              FUZZ_CHECK(lines <= s.line_count);
              reader.textval_(member, text);
            }
          } else {
            reader.numval_(member, value, su);
          }
        }
        FUZZ_CHECK(++read <= std::max(packets, 1));  // the walk ends with the loop's last packet
      } while (reader.loop_more());
    }
  }
}

void read_file(test_support::MemoryFileSystem& files, bool with_dictionary, int data_words) {
  test_support::ScriptedConsole console;
  auto reader = std::make_unique<CifReader>(console, files);
  try {
    reader->units_(21, 22, 23, 6);
    if (with_dictionary && !reader->dict_(dictionary_name, "validdtype")) return;
    if (!reader->open_(cif_name)) std::abort();  // the file is there
    for (int blocks = 0; reader->block_(" "); ++blocks) {
      FUZZ_CHECK(blocks < data_words);  // each block is offered once
      walk_block(*reader);
    }
  } catch (const platform::FatalStop&) {
    // A fatal reader error has written its two records: an ordinary end.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  test_support::MemoryFileSystem files;
  files.add_file(std::string(cif_name), input);
  files.add_file(std::string(dictionary_name), input);
  int data_words = 0;
  for (std::size_t at = input.find("data_"); at != std::string::npos; at = input.find("data_", at + 1)) ++data_words;
  read_file(files, true, data_words);
  read_file(files, false, data_words);
  return 0;
}
