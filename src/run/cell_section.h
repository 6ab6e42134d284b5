// The cell section: the cell with its standard uncertainties, the wavelength and Z.
#pragma once

#include "cifreader/cif_reader.h"
#include "platform/message_sink.h"
#include "run/structure_data.h"

namespace run {

/// Fetches the cell with its standard uncertainties, the wavelength and Z into `data`. False when
/// a cell item or Z is missing (the message has been written).
bool read_cell(cifreader::CifReader& reader, platform::MessageSink& messages, structure_data& data);

}  // namespace run
