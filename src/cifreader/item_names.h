// The data names the converter reads: for each lookup (one item, or several items tried in
// turn), every name today's core dictionary gives, in the order tried. Today's names come first in
// their old order; each item's other names follow the last of its names read before. A later name
// counts only when the earlier ones give no value. Messages name an item by its first name.
//
// Written by tools/make_item_names.py from cif_core.dic 3.4.0; do not edit by hand: run
// the script (the test ItemNamesTable fails when this file and its output differ).
#pragma once

#include <array>

#include "cifreader/data_name.h"

namespace cifreader::item_names {

// One name a line, as the script writes them.
// clang-format off
inline constexpr std::array<DataName, 5> symmetry_space_group_name_h_m = {
    "_symmetry_space_group_name_H-M",
    "_space_group.name_H-M_full",
    "_symmetry_space_group_name_Hall",
    "_space_group_name_H-M_alt",
    "_space_group_name_Hall",
};

inline constexpr std::array<DataName, 1> cell_length_a = {
    "_cell_length_a",
};

inline constexpr std::array<DataName, 1> cell_length_b = {
    "_cell_length_b",
};

inline constexpr std::array<DataName, 1> cell_length_c = {
    "_cell_length_c",
};

inline constexpr std::array<DataName, 1> cell_angle_alpha = {
    "_cell_angle_alpha",
};

inline constexpr std::array<DataName, 1> cell_angle_beta = {
    "_cell_angle_beta",
};

inline constexpr std::array<DataName, 1> cell_angle_gamma = {
    "_cell_angle_gamma",
};

inline constexpr std::array<DataName, 3> diffrn_radiation_wavelength = {
    "_diffrn_radiation_wavelength",
    "_diffrn_radiation_wavelength_value",
    "_diffrn_radiation_wavelength.wavelength",
};

inline constexpr std::array<DataName, 1> cell_formula_units_z = {
    "_cell_formula_units_Z",
};

inline constexpr std::array<DataName, 2> symmetry_equiv_pos_as_xyz = {
    "_symmetry_equiv_pos_as_xyz",
    "_space_group_symop_operation_xyz",
};

inline constexpr std::array<DataName, 1> atom_type_symbol = {
    "_atom_type_symbol",
};

inline constexpr std::array<DataName, 1> atom_type_number_in_cell = {
    "_atom_type_number_in_cell",
};

inline constexpr std::array<DataName, 3> chemical_formula_sum = {
    "_chemical_formula_sum",
    "_chemical_formula_structural",
    "_chemical_formula_moiety",
};

inline constexpr std::array<DataName, 2> atom_site_label = {
    "_atom_site_label",
    "_atom_site.id",
};

inline constexpr std::array<DataName, 1> atom_site_type_symbol = {
    "_atom_site_type_symbol",
};

inline constexpr std::array<DataName, 1> atom_site_fract_x = {
    "_atom_site_fract_x",
};

inline constexpr std::array<DataName, 1> atom_site_fract_y = {
    "_atom_site_fract_y",
};

inline constexpr std::array<DataName, 1> atom_site_fract_z = {
    "_atom_site_fract_z",
};

inline constexpr std::array<DataName, 1> atom_site_occupancy = {
    "_atom_site_occupancy",
};

inline constexpr std::array<DataName, 1> atom_site_calc_flag = {
    "_atom_site_calc_flag",
};

inline constexpr std::array<DataName, 1> atom_site_u_iso_or_equiv = {
    "_atom_site_U_iso_or_equiv",
};

inline constexpr std::array<DataName, 1> atom_site_b_iso_or_equiv = {
    "_atom_site_B_iso_or_equiv",
};

inline constexpr std::array<DataName, 2> atom_site_aniso_label = {
    "_atom_site_aniso_label",
    "_atom_site_anisotrop.id",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_11 = {
    "_atom_site_aniso_U_11",
    "_atom_site.aniso_U[1][1]",
    "_atom_site_anisotrop.U[1][1]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_22 = {
    "_atom_site_aniso_U_22",
    "_atom_site.aniso_U[2][2]",
    "_atom_site_anisotrop.U[2][2]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_33 = {
    "_atom_site_aniso_U_33",
    "_atom_site.aniso_U[3][3]",
    "_atom_site_anisotrop.U[3][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_23 = {
    "_atom_site_aniso_U_23",
    "_atom_site.aniso_U[2][3]",
    "_atom_site_anisotrop.U[2][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_13 = {
    "_atom_site_aniso_U_13",
    "_atom_site.aniso_U[1][3]",
    "_atom_site_anisotrop.U[1][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_u_12 = {
    "_atom_site_aniso_U_12",
    "_atom_site.aniso_U[1][2]",
    "_atom_site_anisotrop.U[1][2]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_11 = {
    "_atom_site_aniso_B_11",
    "_atom_site.aniso_B[1][1]",
    "_atom_site_anisotrop.B[1][1]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_22 = {
    "_atom_site_aniso_B_22",
    "_atom_site.aniso_B[2][2]",
    "_atom_site_anisotrop.B[2][2]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_33 = {
    "_atom_site_aniso_B_33",
    "_atom_site.aniso_B[3][3]",
    "_atom_site_anisotrop.B[3][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_23 = {
    "_atom_site_aniso_B_23",
    "_atom_site.aniso_B[2][3]",
    "_atom_site_anisotrop.B[2][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_13 = {
    "_atom_site_aniso_B_13",
    "_atom_site.aniso_B[1][3]",
    "_atom_site_anisotrop.B[1][3]",
};

inline constexpr std::array<DataName, 3> atom_site_aniso_b_12 = {
    "_atom_site_aniso_B_12",
    "_atom_site.aniso_B[1][2]",
    "_atom_site_anisotrop.B[1][2]",
};

// clang-format on

}  // namespace cifreader::item_names
