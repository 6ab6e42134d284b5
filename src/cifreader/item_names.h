// Every data name the converter reads: one constant per lookup, its names in the order tried.
#pragma once

#include <array>

#include "cifreader/data_name.h"

// Each constant is one lookup: one item, or several items tried in turn. A later name counts only
// when the earlier names give no value, so a file with the first names reads as it always has.
// A constant is named for its first name (lower case, without the leading underscore, any other
// character than a letter, a digit or an underscore made an underscore); a message names the item
// by that first name. A list is named by the constants of its key and of each of its columns.
namespace cifreader::item_names {

// The space group.
inline constexpr std::array<DataName, 4> symmetry_space_group_name_h_m = {
    "_symmetry_space_group_name_H-M",
    "_symmetry_space_group_name_Hall",
    "_space_group_name_H-M_alt",
    "_space_group_name_Hall",
};
inline constexpr std::array<DataName, 2> symmetry_equiv_pos_as_xyz = {
    "_symmetry_equiv_pos_as_xyz",
    "_space_group_symop_operation_xyz",
};

// The cell, the wavelength and Z.
inline constexpr std::array<DataName, 1> cell_length_a = {"_cell_length_a"};
inline constexpr std::array<DataName, 1> cell_length_b = {"_cell_length_b"};
inline constexpr std::array<DataName, 1> cell_length_c = {"_cell_length_c"};
inline constexpr std::array<DataName, 1> cell_angle_alpha = {"_cell_angle_alpha"};
inline constexpr std::array<DataName, 1> cell_angle_beta = {"_cell_angle_beta"};
inline constexpr std::array<DataName, 1> cell_angle_gamma = {"_cell_angle_gamma"};
inline constexpr std::array<DataName, 2> diffrn_radiation_wavelength = {
    "_diffrn_radiation_wavelength",
    "_diffrn_radiation_wavelength_value",
};
inline constexpr std::array<DataName, 1> cell_formula_units_z = {"_cell_formula_units_Z"};

// The scattering types: the atom-type list, or else the chemical formula.
inline constexpr std::array<DataName, 1> atom_type_symbol = {"_atom_type_symbol"};
inline constexpr std::array<DataName, 1> atom_type_number_in_cell = {"_atom_type_number_in_cell"};
inline constexpr std::array<DataName, 3> chemical_formula_sum = {
    "_chemical_formula_sum",
    "_chemical_formula_structural",
    "_chemical_formula_moiety",
};

// The atom-site list.
inline constexpr std::array<DataName, 1> atom_site_label = {"_atom_site_label"};
inline constexpr std::array<DataName, 1> atom_site_type_symbol = {"_atom_site_type_symbol"};
inline constexpr std::array<DataName, 1> atom_site_fract_x = {"_atom_site_fract_x"};
inline constexpr std::array<DataName, 1> atom_site_fract_y = {"_atom_site_fract_y"};
inline constexpr std::array<DataName, 1> atom_site_fract_z = {"_atom_site_fract_z"};
inline constexpr std::array<DataName, 1> atom_site_occupancy = {"_atom_site_occupancy"};
inline constexpr std::array<DataName, 1> atom_site_calc_flag = {"_atom_site_calc_flag"};
inline constexpr std::array<DataName, 1> atom_site_u_iso_or_equiv = {"_atom_site_U_iso_or_equiv"};
inline constexpr std::array<DataName, 1> atom_site_b_iso_or_equiv = {"_atom_site_B_iso_or_equiv"};

// The anisotropic list.
inline constexpr std::array<DataName, 1> atom_site_aniso_label = {"_atom_site_aniso_label"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_11 = {"_atom_site_aniso_U_11"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_22 = {"_atom_site_aniso_U_22"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_33 = {"_atom_site_aniso_U_33"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_23 = {"_atom_site_aniso_U_23"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_13 = {"_atom_site_aniso_U_13"};
inline constexpr std::array<DataName, 1> atom_site_aniso_u_12 = {"_atom_site_aniso_U_12"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_11 = {"_atom_site_aniso_B_11"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_22 = {"_atom_site_aniso_B_22"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_33 = {"_atom_site_aniso_B_33"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_23 = {"_atom_site_aniso_B_23"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_13 = {"_atom_site_aniso_B_13"};
inline constexpr std::array<DataName, 1> atom_site_aniso_b_12 = {"_atom_site_aniso_B_12"};

}  // namespace cifreader::item_names
