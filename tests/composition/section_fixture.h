// A small CIF loaded into a reader, ready for one section of the conversion run.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cifreader/cif_reader.h"
#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "insfile/records.h"
#include "support/memory_file_system.h"
#include "support/record_capture.h"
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
  test_support::RecordCapture out;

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

/// SFAC and UNIT of the types, as the instruction file holds them.
inline void write_type_records(const ScatteringTypes& types, platform::RecordWriter& out) {
  std::vector<std::string_view> symbols;
  std::vector<float> contents;
  for (const ScatteringType& type : types.filled()) {
    symbols.push_back(type.symbol.view());
    contents.push_back(type.cell_content);
  }
  out.write_record(insfile::sfac_record(symbols));
  out.write_record(insfile::unit_record(contents));
}

/// The atom records of the sites, as the instruction file holds them (the occupancy coded as the
/// writer codes it).
inline void write_atom_records(const AtomSites& atoms, platform::RecordWriter& out) {
  for (const AtomSite& site : atoms.filled()) {
    const float occupancy = 10.0f + site.occupancy / static_cast<float>(site.site_order);
    insfile::write_atom_record(out, {site.label.view(), site.type, site.coordinates, occupancy, site.displacements});
  }
}

}  // namespace composition_test

}  // namespace composition
