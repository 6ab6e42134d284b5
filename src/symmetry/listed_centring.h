// Whether the equivalent positions hold the centring translations of the lattice code written.
#pragma once

#include <string>
#include <string_view>

#include "symmetry/operator_table.h"

namespace symmetry {

/// True when the operator list holds none, or only some, of the centring translations of the
/// lattice code and no lattice translation of another kind: LATT then adds what the list lacks.
/// The translations the list holds are the differences of the translations of two operators with
/// the same rotation, as parsed from the texts (the identity in slot 1 included, so that a pure
/// translation counts), modulo 1 within 0.0001; a difference of 0 is none. False for a primitive
/// lattice (R on rhombohedral axes included), for the identity alone, and for a list holding a
/// translation that is no centring vector of the code.
bool lacks_centring_translations(const OperatorTable& operators, int lattice_code);

inline constexpr std::string_view missing_centring_message =
    " Warning: the symmetry operators hold no centring translation of lattice ";
inline constexpr std::string_view missing_centring_end_message = "; LATT adds them";

/// The warning for lattice code `lattice_code` (2 to 7, either sign), naming its letter.
std::string missing_centring_warning(int lattice_code);

}  // namespace symmetry
