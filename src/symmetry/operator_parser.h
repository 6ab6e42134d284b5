// Turning equivalent-position texts into symmetry operators of the collected structure.
#pragma once

#include <span>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_row.h"
#include "symmetry/operator_table.h"

namespace symmetry {

inline constexpr std::string_view sequence_incorrect_message = " FATAL: Equivalent position sequence is incorrect";
inline constexpr std::string_view too_many_operators_message = " More than 192 equivalent positions";

/// Upper-cases `text` in place and appends the operators of its first 66 characters (rows
/// separated by commas, operators by semicolons) to `operators`; the identity is left out. Numbers
/// are collected in `digits`. True when accepted (an incomplete last operator is dropped silently),
/// false when the block must be abandoned: rows out of sequence or malformed, or no slot left for an
/// operator (the message has been written).
bool parse_equiv_position(std::span<char> text, OperatorTable& operators, DigitBuffer& digits,
                          platform::MessageSink& messages);

}  // namespace symmetry
