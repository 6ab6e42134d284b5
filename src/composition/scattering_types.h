// The scattering types of a block, from its atom-type list or its chemical formula, with their cell contents.
#pragma once

#include <array>
#include <cstddef>

#include "cifreader/cif_reader.h"
#include "platform/message_sink.h"
#include "text/fixed_text.h"

namespace composition {

/// The scattering types of SFAC and their numbers in the unit cell, in type order.
struct ScatteringTypes {
  /// What SFAC and UNIT hold, and as many elements as a formula may have.
  static constexpr std::size_t max_scattering_types = 30;

  std::size_t scattering_type_count = 0;
  /// Capital and small letter, blank-padded: C, Cl, Fe.
  std::array<text::FixedText<8>, max_scattering_types> scattering_type_symbols;
  /// The numbers of UNIT. A check after the atoms may still change them: the file is written later.
  std::array<float, max_scattering_types> cell_contents{};
  /// True when the contents are the chemical formula's counts times Z; false when the atom-type
  /// list gave them as numbers in the cell.
  bool contents_from_formula = false;
  /// The formula's count of each type as read, before the factor Z; zeros when the list gave the types.
  std::array<float, max_scattering_types> formula_counts{};
};

/// Fills `types` from the _atom_type loop (when it gives numbers in cell) or from the chemical
/// formula times `formula_units` (Z): the types of SFAC and the contents of UNIT. `types` must hold
/// its initial values. False when the block must be abandoned; its message has then been written.
bool read_scattering_types(cifreader::CifReader& reader, platform::MessageSink& messages, int formula_units,
                           ScatteringTypes& types);

}  // namespace composition
