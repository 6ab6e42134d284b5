// Comparisons of operators: rotation parts, translations and the centring vectors of a lattice.
#pragma once

#include <array>
#include <span>

#include "symmetry/operator_table.h"

namespace symmetry {

using Translation = std::array<float, 3>;

/// The inversion, a reference beside identity_operator: only its rotation part is ever compared.
inline constexpr SymmetryOperator negative_unit_operator = {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}};

/// The centring vectors of lattice code `lattice`, in the order they are tried; none for P and for
/// codes outside 1 to 7.
std::span<const Translation> centring_vectors(int lattice);

/// The fourth column of an operator's rows.
Translation translation_of(const SymmetryOperator& op);

/// True when every element of the rotation parts' difference a - b is below 1e-6 in magnitude.
bool same_rotation(const SymmetryOperator& a, const SymmetryOperator& b);

/// True when every element of the rotation parts' sum a + b is below 1e-6 in magnitude.
bool opposite_rotation(const SymmetryOperator& a, const SymmetryOperator& b);

/// True when each component of t1 + t2 is a whole number: its truncating remainder on division
/// by 1 is below 1e-6 in magnitude (a hair below a whole number is not).
bool opposite_translation(const Translation& t1, const Translation& t2);

/// True when t1 - t2 minus some centring vector of lattice code `lattice` (2 to 7) is whole in
/// each component, in the sense of opposite_translation. False for any other code.
bool centring_related(const Translation& t1, const Translation& t2, int lattice);

/// Which slots get a SYMM record, by slot: each operator after the identity that is neither a pure
/// translation, nor a centred copy of an earlier operator, nor (when `lattice_code` is positive,
/// the lattice then supplying the inversion through the origin) an inversion or the inversion
/// partner of an earlier operator. Exact duplicates all keep theirs. Slot 1, the identity, never
/// has one: its entry is left true and never read.
using SymmSlots = std::array<bool, OperatorTable::max_operators>;
SymmSlots written_slots(int lattice_code, const OperatorTable& operators);

}  // namespace symmetry
