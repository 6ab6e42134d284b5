// The title record and the cell records of a converted block.
#pragma once

#include <string_view>

#include "cifreader/cif_reader.h"
#include "platform/console.h"
#include "platform/files.h"
#include "run/structure_data.h"

namespace run {

/// Writes TITL: the block name, " in space group " and the whole 32-character symbol, cut to 80.
void write_title_record(platform::RecordWriter& out, std::string_view block_name, std::string_view symbol);

/// Fetches the cell with its standard uncertainties, the wavelength and Z, and writes CELL and
/// ZERR. False when a cell item or Z is missing (the message has been written).
bool write_cell_records(cifreader::CifReader& reader, platform::Console& console, structure_data& data,
                        platform::RecordWriter& out);

}  // namespace run
