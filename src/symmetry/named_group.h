// The group the space-group symbol names, found among the settings of the standard list, and the check
// of the instruction file's group against it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_table.h"
#include "symmetry/space_group.h"

namespace symmetry {

/// The kind of item the symbol came from.
enum class SymbolItem {
  hermann_mauguin,  // _symmetry_space_group_name_H-M, _space_group_name_H-M_alt
  hall,             // _symmetry_space_group_name_Hall, _space_group_name_Hall
};

/// The number of operations, centrings included, of the setting the symbol names; 0 when it names
/// none, or settings of different orders that are not an R symbol's two axes.
///
/// A Hermann-Mauguin symbol matches a setting's universal symbol with its ":1", ":2", ":H" or ":R",
/// the same without it, and for a monoclinic "L 1 X 1" the short "L X": blanks and underscores left
/// out, letter case ignored, a subscript in brackets or between tildes read as its digit ("P2(1)/c",
/// "P2~1~/n"), and a last word "S", "Z", "H" or "R" or "(origin choice 1)" / "(origin choice 2)" read as
/// ":1", ":2", ":H", ":R". A choice the group does not have is passed over ("P 42/m m c S"). A Hall
/// symbol matches a setting's Hall symbol in any letter case with one blank between its words. An R
/// symbol without its axes names both settings: a lattice code of magnitude 1 (a rhombohedral cell)
/// takes the rhombohedral axes, any other the hexagonal ones.
int named_group_order(std::string_view symbol, SymbolItem item, int lattice_code);

inline constexpr std::string_view group_order_message = " Warning: the symmetry operators form a group of order ";
inline constexpr std::string_view group_order_symbol_message = "; space group ";
inline constexpr std::string_view group_order_end_message = " has order ";

/// The warning for a group of `file_order` operations against a symbol (trimmed at both ends) of
/// `symbol_order`.
std::string group_order_warning(std::size_t file_order, std::string_view symbol, int symbol_order);

/// The check of a group that forms (forms_a_group): true when the file's group may stand for the
/// CIF's, that is when the symbol names no known setting or one of the group's number of operations
/// (distinct_operation_count), and every operator of the list is an operation of the group
/// (is_operation_of: a pure translation that no record writes is none). When the orders differ and
/// the list holds more than the identity, group_order_warning is written.
bool check_named_group(std::string_view symbol, SymbolItem item, const OperatorTable& operators, int lattice_code,
                       const SpaceGroup& group, platform::MessageSink& messages);

}  // namespace symmetry
