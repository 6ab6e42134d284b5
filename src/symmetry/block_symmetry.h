// The symmetry of a block: its operators as the CIF lists them, the lattice code, the operators
// that get SYMM records, and the group those describe with the cell.
#pragma once

#include <array>
#include <string_view>

#include "cifreader/cif_reader.h"
#include "cifreader/data_name.h"
#include "platform/message_sink.h"
#include "symmetry/named_group.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_parser.h"
#include "symmetry/operator_relations.h"
#include "symmetry/operator_row.h"
#include "symmetry/operator_table.h"
#include "symmetry/space_group.h"

namespace symmetry {

inline constexpr std::string_view no_operators_message = " No equivalent position information";

struct BlockSymmetry {
  /// Each slot's operator with its text (set when its operator is added) and its SYMM flag (set by
  /// settle_lattice).
  OperatorTable operators;
  /// The signed code of LATT; 0 until settle_lattice has found it.
  int lattice_code = 0;
  /// The group of the LATT and SYMM records with the cell's metric: the site symmetry of the atoms.
  SiteSymmetry site_symmetry;
  /// Its operations do not form a group (settle_lattice wrote that warning): the atoms' content
  /// of the cell is then unknown.
  bool not_a_group = false;
  /// The kind of item the symbol came from; the run sets it with the symbol.
  SymbolItem symbol_item = SymbolItem::hermann_mauguin;
  /// The operations form a group that is not the CIF's (check_named_group wrote its warning, or
  /// would have for more than the identity): the sites' multiplicities are then not the CIF's.
  bool not_the_cifs_group = false;
};

/// Brings `symmetry` to its state before a block: the identity alone, no lattice code, no group
/// warnings, a Hermann-Mauguin symbol. The operator slots past the identity and the group, large and filled before they
/// are read, are left as they are.
void initialise_block_symmetry(BlockSymmetry& symmetry);

/// Reads the equivalent positions of the current block into `symmetry` (its initial state), each
/// operator with its text. False when the block must be abandoned: no operators, a text that is
/// not read, an operator in a loop packet without its text (the message has been written).
/// The texts go through `parser`, which lives for the whole run.
bool read_operators(cifreader::CifReader& reader, platform::MessageSink& messages, OperatorParser& parser,
                    BlockSymmetry& symmetry);

/// The lattice code from the symbol, the SYMM flags of the slots, and the group with the cell's metric; then the
/// warnings on the group against the symbol, on the group and on the cell, noting in `not_a_group`
/// whether the group warning was written and in `not_the_cifs_group` what check_named_group found. False
/// for a symbol without a lattice letter: its error has been written, and the run ends.
bool settle_lattice(std::string_view symbol, const std::array<float, 6>& cell, platform::MessageSink& messages,
                    BlockSymmetry& symmetry);

}  // namespace symmetry
