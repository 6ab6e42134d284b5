// A small CIF loaded into a reader, ready for one section of the conversion run.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cifreader/cif_reader.h"
#include "dialogue/structure_data.h"
#include "platform/console.h"
#include "platform/files.h"

namespace composition_test {

/// The first block of `cif` as the run sees it: reader opened, block scanned, structure initialised.
struct Block {
  platform::ScriptedConsole console;
  platform::MemoryFileSystem files;
  CifReader reader{console, files};
  structure_data data;
  platform::RecordCapture out;

  explicit Block(const std::string& cif) {
    files.add_file("test.cif", cif);
    reader.units_(21, 22, 23, 6);
    reader.open_("test.cif");
    reader.block_(" ");
    initialise_structure_data(data);
    console.clear();
  }
};

/// structure_data and the reader are large: keep them off the stack.
inline std::unique_ptr<Block> load(const std::string& cif) { return std::make_unique<Block>(cif); }

/// Scattering types as the scattering-type section would leave them.
inline void set_types(structure_data& data, const std::vector<std::string>& symbols) {
  data.scattering_type_count = static_cast<int>(symbols.size());
  for (std::size_t k = 0; k < symbols.size(); ++k) data.scattering_type_symbols[k] = FixedText<8>(symbols[k]);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace composition_test
