// The structure of the block being converted: what the sections fill and the writer writes.
#pragma once

#include <array>

#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "symmetry/block_symmetry.h"
#include "symmetry/lattice_type.h"
#include "text/fixed_text.h"

namespace run {

/// One block's structure, made of the parts each section owns. The sections fill it in record
/// order; the instruction file is written from it only when every section has filled its part, so
/// a check across sections may still change a part (UNIT's contents, say) before that. The initial
/// values are those of the declarations: the identity alone, cell 1 1 1 90 90 90, wavelength
/// 0.71073, Z 1, Uiso 0.05.
struct structure_data {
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
  /// The operators with their texts, the lattice code, the SYMM slots and the group.
  symmetry::BlockSymmetry symmetry;
  /// The scattering types of SFAC with their cell contents, the numbers of UNIT.
  composition::ScatteringTypes scattering;
  composition::AtomSites atoms;
};

/// Sets every field to its initial value (the large tables that are filled before they are read
/// are left as they are; see initialise_block_symmetry).
inline void initialise_structure_data(structure_data& data) {
  data.block_name = {};
  data.symbol = {};
  data.wavelength = structure_data::default_wavelength;
  data.cell = structure_data::default_cell;
  data.cell_su = {};
  data.formula_units = 1;
  symmetry::initialise_block_symmetry(data.symmetry);
  data.scattering = composition::ScatteringTypes{};
  data.atoms = composition::AtomSites{};
}

}  // namespace run
