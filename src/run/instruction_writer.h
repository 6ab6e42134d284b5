// The writer: a block's complete structure as the records of its instruction file.
#pragma once

#include "platform/files.h"
#include "run/structure_data.h"

namespace run {

/// Writes the records of the structure in record order: TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT,
/// the atoms, HKLF and END. `data` must be complete: every section has filled its part.
void write_instruction_file(const structure_data& data, platform::RecordWriter& out);

/// The occupancy of the site's atom record: 10 fixes the factor that follows, the site's share of
/// the general position, its occupancy over the order k of its symmetry.
inline float coded_occupancy(const composition::AtomSite& site) {
  return 10.0f + site.occupancy / static_cast<float>(site.site_order);
}

}  // namespace run
