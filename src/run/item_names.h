// Data names the run reads where a CIF may carry either the first core dictionary's name or a
// current one. The first name of each list is always tried first; the others only when it
// gives no value, so files with the first names read exactly as before. (The equivalent
// positions' names stand with the operators, in symmetry/block_symmetry.h.)
#pragma once

#include <array>

#include "cifreader/data_name.h"

namespace run {

inline constexpr std::array<cifreader::DataName, 4> space_group_symbol_names = {
    "_symmetry_space_group_name_H-M",
    "_symmetry_space_group_name_Hall",
    "_space_group_name_H-M_alt",
    "_space_group_name_Hall",
};

}  // namespace run
