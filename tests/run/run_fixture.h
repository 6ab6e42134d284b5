// A small complete block and the run's parts in memory, for the in-process tests of run/.
#pragma once

#include <stdexcept>
#include <string>

namespace run {

namespace run_test {

/// A complete block of three atoms in P -1; cases replace its pieces.
inline const std::string mini_block =
    "data_mini\n"
    "_symmetry_space_group_name_H-M   'P -1'\n"
    "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, -y, -z'\n"
    "_cell_length_a   5.1234(5)\n_cell_length_b   6.2(1)\n_cell_length_c   7.35\n"
    "_cell_angle_alpha   90\n_cell_angle_beta    101.23(2)\n_cell_angle_gamma   90\n"
    "_cell_formula_units_Z   2\n"
    "_diffrn_radiation_wavelength  1.54178\n"
    "_chemical_formula_sum  'C2 H4 O'\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\n"
    "C1 0.1 0.2 0.3 0.02\n"
    "O1 0.5 -0.25 0.75 0.03\n"
    "H1A 0.111 0.222 0.333 ?\n";

/// `text` with its one occurrence of `from` replaced; a missing piece is a fault of the test itself.
inline std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no piece " + from);
  return text.replace(at, from.size(), to);
}

}  // namespace run_test

}  // namespace run
