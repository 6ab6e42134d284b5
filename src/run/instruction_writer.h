// The writer: a block's complete structure as the records of its instruction file.
#pragma once

#include "platform/files.h"
#include "run/structure_data.h"

namespace run {

/// Writes the records of the structure in record order: TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT,
/// the atoms, HKLF and END. `data` must be complete: every section has filled its part.
void write_instruction_file(const structure_data& data, platform::RecordWriter& out);

}  // namespace run
