// The structure of the block being converted: what the sections fill and the writer writes.
#pragma once

#include <array>

#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "symmetry/block_symmetry.h"
#include "symmetry/lattice_type.h"
#include "text/fixed_text.h"

namespace run {

/// The single values of a block, each with its initial value: the identity alone, cell 1 1 1 90
/// 90 90, wavelength 0.71073, Z 1.
struct block_values {
  /// The wavelength when the CIF gives none (Mo K-alpha).
  static constexpr float default_wavelength = 0.71073f;
  static constexpr std::array<float, 6> default_cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};

  /// The block's name, 32 characters.
  text::FixedText<32> block_name;
  /// The space-group symbol as the CIF gives it.
  text::FixedText<symmetry::space_group_symbol_length> symbol;
  float wavelength = default_wavelength;
  /// a, b, c in angstrom, alpha, beta, gamma in degrees.
  std::array<float, 6> cell = default_cell;
  std::array<float, 6> cell_su{};
  /// Z, formula units per cell.
  int formula_units = 1;
};

/// One block's structure, made of the parts each section owns. The sections fill it in record
/// order; the instruction file is written from it only when every section has filled its part, so
/// a check across sections may still change a part (UNIT's contents, say) before that.
struct structure_data : block_values {
  /// The operators with their texts, the lattice code, the SYMM slots and the group.
  symmetry::BlockSymmetry symmetry;
  /// The scattering types of SFAC with their cell contents, the numbers of UNIT.
  composition::ScatteringTypes scattering;
  composition::AtomSites atoms;
};

/// Makes `data` ready for a new block: the single values take their initial values, the lists
/// are emptied. The large tables are not cleared as a whole: each entry is set as it is filled,
/// and only the entries filled for this block are read.
inline void initialise_structure_data(structure_data& data) {
  static_cast<block_values&>(data) = block_values{};
  symmetry::initialise_block_symmetry(data.symmetry);
  data.scattering.clear();
  data.atoms.clear();
}

}  // namespace run
