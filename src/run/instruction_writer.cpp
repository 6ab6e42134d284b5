// The records of an instruction file, each from its part of the structure.
#include "run/instruction_writer.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "insfile/records.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

// Turns a filled structure into instruction records, one function for each part, called in file
// order by the last function. Nothing is checked or computed afresh except the coded occupancy, so
// the sections must have completed before. In the title the block name loses its padding but the
// symbol keeps its own: 8 + 32 + 16 + 32 characters make 88 at most, so a name over 24 characters
// costs the end of the symbol field.
void write_title(const structure_data& data, platform::RecordWriter& out) {
  const std::string_view block_name = data.block_name.view();
  std::string title = "TITL    ";
  title.append(block_name.substr(0, text::trimmed_length(block_name)))
      .append(" in space group ")
      .append(data.symbol.view());
  out.write_record(insfile::title_record(title));
}

void write_cell(const structure_data& data, platform::RecordWriter& out) {
  out.write_record(insfile::cell_record(data.wavelength, data.cell));
  out.write_record(insfile::zerr_record(data.formula_units, data.cell_su));
}

void write_symmetry(const symmetry::BlockSymmetry& symmetry, platform::RecordWriter& out) {
  out.write_record(insfile::latt_record(symmetry.lattice_code));
  const symmetry::OperatorTable& operators = symmetry.operators;
  // Slot 0 gets no SYMM record whatever its flag, so a table with one operator gives LATT alone.
  for (std::size_t slot = 1; slot < operators.operator_count; ++slot) {
    if (operators.slots[slot].symm) insfile::write_symm_record(out, operators.slots[slot].op);
  }
}

void write_scattering_types(const composition::ScatteringTypes& types, platform::RecordWriter& out) {
  const std::span<const composition::ScatteringType> filled = types.filled();
  std::array<std::string_view, composition::ScatteringTypes::max_scattering_types> symbols{};
  std::array<float, composition::ScatteringTypes::max_scattering_types> contents{};
  // Symbols and contents share the index k, which keeps each UNIT number under its SFAC symbol.
  // The views point into `types`, and only the filled entries are passed on.
  for (std::size_t k = 0; k < filled.size(); ++k) {
    symbols[k] = filled[k].symbol.view();
    contents[k] = filled[k].cell_content;
  }
  out.write_record(insfile::sfac_record(std::span<const std::string_view>(symbols).first(filled.size())));
  out.write_record(insfile::unit_record(std::span<const float>(contents).first(filled.size())));
}

void write_atoms(const composition::AtomSites& atoms, platform::RecordWriter& out) {
  for (const composition::AtomSite& site : atoms.filled()) {
    // A site with occupancy 1 and order 2 is written as 10.5, one with order 1 as 11. The order
    // must not be zero, since it divides.
    insfile::write_atom_record(
        out, {site.label.view(), site.type, site.coordinates, coded_occupancy(site), site.displacements});
  }
}

void write_instruction_file(const structure_data& data, platform::RecordWriter& out) {
  write_title(data, out);
  write_cell(data, out);
  write_symmetry(data.symmetry, out);
  write_scattering_types(data.scattering, out);
  write_atoms(data.atoms, out);
  // These two records carry no block data and close the file after the last atom.
  out.write_record(insfile::hklf_record);
  out.write_record(insfile::end_record);
}

}  // namespace run
