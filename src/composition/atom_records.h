// The atom sites of a block, merged with their anisotropic rows, written as atom records.
#pragma once

#include "cifreader/cif_reader.h"
#include "dialogue/structure_data.h"
#include "platform/console.h"
#include "platform/files.h"

/// Reads up to 300 atom sites into the atom fields (type numbers from the scattering types already
/// collected), merges the anisotropic rows by label and writes one atom record per atom. Expects the
/// atom fields at their initial values. False when the block must be abandoned; its message has
/// then been written.
bool write_atom_records(CifReader& reader, platform::Console& console, structure_data& data,
                        platform::RecordWriter& out);
