// The scattering types of a block, from its atom-type list or its chemical formula, with SFAC and UNIT.
#pragma once

#include "cifreader/cif_reader.h"
#include "dialogue/structure_data.h"
#include "platform/console.h"
#include "platform/files.h"

/// Fills scattering_type_count, scattering_type_symbols and cell_contents from the _atom_type loop
/// (when it gives numbers in cell) or from the chemical formula times Z, and writes SFAC and UNIT.
/// False when the block must be abandoned; its message has then been written.
bool write_scattering_types(CifReader& reader, platform::Console& console, structure_data& data,
                            platform::RecordWriter& out);
