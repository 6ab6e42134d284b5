// The symmetry operators of a block: what the operator parser fills and the lattice code reads.
#pragma once

#include <array>
#include <cstddef>

#include "symmetry/operator_card.h"
#include "text/fixed_text.h"

namespace symmetry {

/// One symmetry operator: three rows of (x, y, z coefficient, translation).
using SymmetryOperator = std::array<std::array<float, 4>, 3>;

inline constexpr SymmetryOperator identity_operator = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

/// One slot of the table: its operator, the text it came from as the CIF gives it (it names the
/// operator in a warning), and whether it gets a SYMM record.
struct OperatorSlot {
  SymmetryOperator op = identity_operator;
  text::FixedText<operator_text_length> text;
  bool symm = false;
};

/// The operators of the block's equivalent positions, the identity in slot 1 (slots[0]). Only the
/// first `operator_count` slots are the block's: the parser sets each slot's operator as it adds
/// it, the block's reading its text, the lattice its SYMM flag.
struct OperatorTable {
  /// Face-centred cubic groups list 192 equivalent positions.
  static constexpr std::size_t max_operators = 192;

  std::size_t operator_count = 1;
  std::array<OperatorSlot, max_operators> slots;
};

}  // namespace symmetry
