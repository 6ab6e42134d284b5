// The atom section: the atom sites of a block, merged with their anisotropic rows, and their warnings.
#pragma once

#include "cifreader/cif_reader.h"
#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "platform/message_sink.h"
#include "symmetry/space_group.h"

namespace composition {

/// Reads up to 300 atom sites into `atoms` (type numbers from `types`) and merges the anisotropic
/// rows by label; then writes each atom's warnings. `atoms` is emptied first. Each site's order k
/// is that of its symmetry in `symmetry`.
/// False when the block must be abandoned; its message has then been written.
bool read_atom_sites(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
                     AtomSites& atoms,
                     const symmetry::SiteSymmetry& symmetry = symmetry::SiteSymmetry::general_positions());

}  // namespace composition
