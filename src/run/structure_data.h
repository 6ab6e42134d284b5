// The structure of the block being converted: what the sections of the run fill and read.
#pragma once

#include <array>

#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "symmetry/operator_table.h"

namespace run {

/// One block's structure, made of the parts each section owns. The initial values are those of
/// the declarations: the identity alone, cell 1 1 1 90 90 90, wavelength 0.71073, Z 1, Uiso 0.05.
struct structure_data {
  composition::AtomSites atoms;
  symmetry::OperatorTable operators;
  composition::ScatteringTypes scattering;
  float wavelength = 0.71073f;
  /// a, b, c in angstrom, alpha, beta, gamma in degrees.
  std::array<float, 6> cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
  std::array<float, 6> cell_su{};
  /// Z, formula units per cell.
  int formula_units = 1;
};

/// Sets every field to its initial value.
inline void initialise_structure_data(structure_data& data) { data = structure_data{}; }

}  // namespace run
