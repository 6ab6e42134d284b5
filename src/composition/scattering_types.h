// The scattering types of a block, from its atom-type list or its chemical formula, with their cell contents.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "cifreader/cif_reader.h"
#include "platform/message_sink.h"
#include "text/fixed_text.h"

namespace composition {

/// One scattering type of SFAC with its number in the unit cell.
struct ScatteringType {
  /// Capital and small letter, blank-padded: C, Cl, Fe.
  text::FixedText<8> symbol;
  /// The number of UNIT. A check after the atoms may still change it: the file is written later.
  float cell_content = 0.0f;
  /// The formula's count as read, before the factor Z; 0 when the atom-type list gave the type.
  float formula_count = 0.0f;
};

/// The scattering types of SFAC in type order. Only the first `count` entries are the block's:
/// each is set whole when it is read, so the table is never cleared as a whole.
struct ScatteringTypes {
  /// What SFAC and UNIT hold, and as many elements as a formula may have.
  static constexpr std::size_t max_scattering_types = 30;

  std::size_t count = 0;
  std::array<ScatteringType, max_scattering_types> types;
  /// True when the contents are the chemical formula's counts times Z; false when the atom-type
  /// list gave them as numbers in the cell.
  bool contents_from_formula = false;

  /// The block's types.
  std::span<const ScatteringType> filled() const { return std::span(types).first(count); }
  /// Empties the list for a new block (the entries stay until they are overwritten).
  void clear() {
    count = 0;
    contents_from_formula = false;
  }
};

/// Fills `types` from the _atom_type loop (when it gives numbers in cell) or from the chemical
/// formula times `formula_units` (Z): the types of SFAC and the contents of UNIT. `types` must be
/// empty (clear()). False when the block must be abandoned; its message has then been written.
bool read_scattering_types(cifreader::CifReader& reader, platform::MessageSink& messages, int formula_units,
                           ScatteringTypes& types);

}  // namespace composition
