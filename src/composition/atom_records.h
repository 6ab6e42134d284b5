// The atom sites of a block, merged with their anisotropic rows, written as atom records.
#pragma once

#include "cifreader/cif_reader.h"
#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "symmetry/space_group.h"

namespace composition {

/// Reads up to 300 atom sites into `atoms` (type numbers from `types`), merges the anisotropic rows
/// by label and writes one atom record per atom. `atoms` must hold its initial values. Each
/// occupancy is divided by the order of its site's symmetry in `symmetry`. False when the block
/// must be abandoned; its message has then been written.
bool write_atom_records(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
                        AtomSites& atoms, platform::RecordWriter& out,
                        const symmetry::SiteSymmetry& symmetry = symmetry::SiteSymmetry::general_positions());

}  // namespace composition
