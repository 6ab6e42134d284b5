// A small CIF loaded into a reader, ready for one section of the conversion run.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cifreader/cif_reader.h"
#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"

namespace composition {

namespace composition_test {

/// The first block of `cif` as the run sees it: reader opened, block scanned, parts at their initial values.
struct Block {
  test_support::ScriptedConsole console;
  test_support::MemoryFileSystem files;
  cifreader::CifReader reader{console, files};
  ScatteringTypes types;
  AtomSites atoms;

  explicit Block(const std::string& cif) {
    files.add_file("test.cif", cif);
    reader.units_(cifreader::reader_units::cif, cifreader::reader_units::output, cifreader::reader_units::scratch,
                  cifreader::reader_units::message);
    reader.open_("test.cif");
    reader.block_(" ");
    console.clear();
  }
};

/// The reader and the atom sites are large: keep them off the stack.
inline std::unique_ptr<Block> load(const std::string& cif) { return std::make_unique<Block>(cif); }

/// Scattering types as the scattering-type section would leave them.
inline void set_types(ScatteringTypes& types, const std::vector<std::string>& symbols) {
  types.count = symbols.size();
  for (std::size_t k = 0; k < symbols.size(); ++k) types.types[k] = {text::FixedText<8>(symbols[k]), 0.0f, 0.0f};
}

/// A float in six significant digits at most, trailing zeros left out: 0.0126651, 11, -0.25.
inline std::string float_text(float value) {
  std::array<char, 32> chars{};
  const int length = std::snprintf(chars.data(), chars.size(), "%.6g", static_cast<double>(value));
  return std::string(chars.data(), static_cast<std::size_t>(length));
}

/// Each type as the section leaves it: its symbol and its count in the cell, "C 24".
inline std::vector<std::string> type_values(const ScatteringTypes& types) {
  std::vector<std::string> values;
  for (const ScatteringType& type : types.filled()) {
    values.push_back(std::string(type.symbol.trimmed()) + " " + float_text(type.cell_content));
  }
  return values;
}

/// Each site as the section leaves it: label, type number, (x y z), the coded occupancy and
/// [the displacements], those after the last one that is not zero left out: "C1 1 (0.1 0.2 0.3) 11 [0.05]".
inline std::vector<std::string> site_values(const AtomSites& atoms) {
  std::vector<std::string> values;
  for (const AtomSite& site : atoms.filled()) {
    std::string text = std::string(site.label.trimmed()) + " " + std::to_string(site.type) + " (";
    for (std::size_t i = 0; i < 3; ++i) text.append(i > 0 ? " " : "").append(float_text(site.coordinates[i]));
    // The occupancy as the writer codes it: 10 + occupancy / k.
    const float occupancy = 10.0f + site.occupancy / static_cast<float>(site.site_order);
    text.append(") ").append(float_text(occupancy)).append(" [");
    const Displacements& u = site.displacements;
    std::size_t shown = u.size();
    while (shown > 1 && u[shown - 1] == 0.0f) --shown;
    for (std::size_t i = 0; i < shown; ++i) text.append(i > 0 ? " " : "").append(float_text(u[i]));
    values.push_back(text.append("]"));
  }
  return values;
}

}  // namespace composition_test

}  // namespace composition
