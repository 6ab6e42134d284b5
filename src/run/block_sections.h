// The sections of one block, in record order, each filling its part of the structure.
#pragma once

#include "cifreader/cif_reader.h"
#include "platform/message_sink.h"
#include "run/structure_data.h"
#include "symmetry/operator_parser.h"

namespace run {

/// How reading a block ended.
enum class BlockResult {
  complete,   // every section has filled its part: the file may be written
  abandoned,  // the block lacks something the file cannot do without; the next block is offered
  end_run,    // a symbol the program cannot read: the run ends here
};

/// Reads the current block of `reader` into `data` (at its initial values), section by section:
/// symbol, cell, operators, lattice, scattering types, atoms. Each section's messages reach
/// `messages` as it finds them. The operators go through `parser`, which lives for the whole run.
BlockResult read_block(cifreader::CifReader& reader, platform::MessageSink& messages, symmetry::OperatorParser& parser,
                       structure_data& data);

}  // namespace run
