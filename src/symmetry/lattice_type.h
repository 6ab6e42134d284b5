// The signed lattice code of the LATT record, from the space-group symbol, the cell and the operators.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_table.h"

namespace symmetry {

/// A space-group symbol as fetched from the CIF.
inline constexpr std::size_t space_group_symbol_length = 32;

inline constexpr std::string_view space_group_error_message = " Error in space group symbol: ";

/// The lattice letters in the order they are searched; a letter's lattice code is its position.
inline constexpr std::string_view lattice_letters = "PIRFABC";

/// The code of the symbol's lattice letter (leading blanks and a leading "-" ignored, either case),
/// 1 for R in a rhombohedral cell; positive when some operator is an inversion through a lattice
/// point (rotation -1, translation a lattice translation), negative otherwise. For a symbol
/// without a lattice letter writes the symbol error with the 32-character symbol and returns 0.
int lattice_type(std::string_view symbol, const std::array<float, 6>& cell, const OperatorTable& operators,
                 platform::MessageSink& messages);

}  // namespace symmetry
