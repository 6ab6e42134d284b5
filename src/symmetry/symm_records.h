// The SYMM records: one for each operator that the lattice code does not imply.
#pragma once

#include <array>

#include "platform/files.h"
#include "symmetry/operator_table.h"

namespace symmetry {

/// The widest SYMM line; a longer record is split after a row, the first line ending in " =".
inline constexpr int symm_line_limit = 80;

/// Writes a SYMM record for each operator after the identity that is neither a pure translation,
/// nor a centred copy of an earlier operator, nor (when `lattice_code` is positive, the lattice
/// then supplying the inversion through the origin) an inversion or the inversion partner of an
/// earlier operator. Exact duplicates are all written.
/// The slots whose operators get a SYMM record from write_symm_records (slot 1, the identity,
/// never does): those that the lattice code does not imply.
std::array<bool, OperatorTable::max_operators> written_slots(int lattice_code, const OperatorTable& operators);

void write_symm_records(platform::RecordWriter& out, int lattice_code, const OperatorTable& operators);

}  // namespace symmetry
