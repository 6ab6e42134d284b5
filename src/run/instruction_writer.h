// The writer: a block's complete structure as the records of its instruction file.
#pragma once

#include "platform/files.h"
#include "run/structure_data.h"

namespace run {

/// TITL: the block name, " in space group " and the whole 32-character symbol, cut to 80.
void write_title(const structure_data& data, platform::RecordWriter& out);
/// CELL and ZERR: the wavelength and the cell, then Z and the cell's standard uncertainties.
void write_cell(const structure_data& data, platform::RecordWriter& out);
/// LATT, then a SYMM record for each slot whose SYMM flag is set, in slot order.
void write_symmetry(const symmetry::BlockSymmetry& symmetry, platform::RecordWriter& out);
/// SFAC and UNIT of the types, UNIT in the integer form when every count is whole.
void write_scattering_types(const composition::ScatteringTypes& types, platform::RecordWriter& out);
/// The atom records of the sites in site order, each in one line or, anisotropic, in two.
void write_atoms(const composition::AtomSites& atoms, platform::RecordWriter& out);

/// Writes the records of the structure in record order: TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT,
/// the atoms, HKLF and END. `data` must be complete: every section has filled its part.
void write_instruction_file(const structure_data& data, platform::RecordWriter& out);

/// The occupancy of the site's atom record: 10 fixes the factor that follows, the site's share of
/// the general position, its occupancy over the order k of its symmetry.
inline float coded_occupancy(const composition::AtomSite& site) {
  return 10.0f + site.occupancy / static_cast<float>(site.site_order);
}

}  // namespace run
