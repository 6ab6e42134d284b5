// Turning equivalent-position texts into symmetry operators of the collected structure.
#pragma once

#include <span>
#include <string_view>

#include "dialogue/structure_data.h"
#include "platform/console.h"
#include "symmetry/operator_card.h"

inline constexpr std::string_view sequence_incorrect_message = " FATAL: Equivalent position sequence is incorrect";
inline constexpr std::string_view too_many_operators_message = " More than 192 equivalent positions";

/// Upper-cases `text` in place and appends the operators of its first 66 characters (rows
/// separated by commas, operators by semicolons) to the operator table; the identity is left out.
/// Returns 0 when accepted (an incomplete last operator is dropped silently), 1 when the block
/// must be abandoned: rows out of sequence or malformed, or no slot left for an operator.
int parse_equiv_position(std::span<char> text, structure_data& data, platform::Console& console);

/// Parses operators from card position `start` to the end of the card; returns the status as above.
int parse_operator_sequence(const Card& card, int start, structure_data& data, platform::Console& console);
