// The structure of the data block being converted, shared by the sections of the run.
#pragma once

#include <array>

#include "dialogue/fixed_text.h"

/// One symmetry operator: three rows of (x, y, z coefficient, translation).
using SymmetryOperator = std::array<std::array<float, 4>, 3>;

/// Tables are indexed from 0: slot 1 of the operator table, the identity, is operator_table[0].
struct structure_data {
  static constexpr int max_atoms = 300;
  static constexpr int max_scattering_types = 30;
  // Face-centred cubic groups list 192 equivalent positions.
  static constexpr int max_operators = 192;

  int atom_count = 0;
  int operator_count = 1;
  int scattering_type_count = 0;
  std::array<int, max_atoms> atom_types{};
  std::array<std::array<float, 3>, max_atoms> atom_coordinates{};
  std::array<float, max_atoms> atom_occupancies{};
  std::array<std::array<float, 6>, max_atoms> atom_displacements{};
  float wavelength = 0.71073f;
  std::array<float, 6> cell{};
  std::array<float, 6> cell_su{};
  std::array<SymmetryOperator, max_operators> operator_table{};
  std::array<float, max_scattering_types> cell_contents{};
  int formula_units = 1;
  std::array<FixedText<8>, max_atoms> atom_labels;
  std::array<FixedText<8>, max_scattering_types> scattering_type_symbols;
};

/// Sets every field to its initial value: the identity alone, cell 1 1 1 90 90 90, Uiso 0.05.
void initialise_structure_data(structure_data& data);
