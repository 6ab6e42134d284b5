// Data names the converter reads where a CIF may carry either the first core dictionary's name
// or a current one. The first name of each list is always tried first; the others only when it
// gives no value, so files with the first names read exactly as before.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 4> space_group_symbol_names = {
    "_symmetry_space_group_name_H-M",
    "_symmetry_space_group_name_Hall",
    "_space_group_name_H-M_alt",
    "_space_group_name_Hall",
};

inline constexpr std::array<std::string_view, 2> equivalent_position_names = {
    "_symmetry_equiv_pos_as_xyz",
    "_space_group_symop_operation_xyz",
};

/// Isotropic displacement: U first; B (= 8 pi^2 U) only when U gives no value.
inline constexpr std::string_view uiso_name = "_atom_site_U_iso_or_equiv";
inline constexpr std::string_view biso_name = "_atom_site_B_iso_or_equiv";

/// Anisotropic displacements in the order of the displacement entries: U11 U22 U33 U23 U13 U12,
/// and the B names used for a row whose U values are all absent.
inline constexpr std::array<std::string_view, 6> aniso_u_names = {
    "_atom_site_aniso_U_11", "_atom_site_aniso_U_22", "_atom_site_aniso_U_33",
    "_atom_site_aniso_U_23", "_atom_site_aniso_U_13", "_atom_site_aniso_U_12",
};
inline constexpr std::array<std::string_view, 6> aniso_b_names = {
    "_atom_site_aniso_B_11", "_atom_site_aniso_B_22", "_atom_site_aniso_B_33",
    "_atom_site_aniso_B_23", "_atom_site_aniso_B_13", "_atom_site_aniso_B_12",
};
