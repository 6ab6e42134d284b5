// The symmetry operators of a block: what the operator parser fills and the lattice code reads.
#pragma once

#include <array>
#include <cstddef>

namespace symmetry {

/// One symmetry operator: three rows of (x, y, z coefficient, translation).
using SymmetryOperator = std::array<std::array<float, 4>, 3>;

inline constexpr SymmetryOperator identity_operator = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

/// The operators of the block's equivalent positions, the identity in slot 1 (operator_table[0]).
struct OperatorTable {
  /// Face-centred cubic groups list 192 equivalent positions.
  static constexpr std::size_t max_operators = 192;

  std::size_t operator_count = 1;
  std::array<SymmetryOperator, max_operators> operator_table{identity_operator};
};

}  // namespace symmetry
