// The records of the instruction file, each laid out in its exact columns.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// TITL: the 80-character title field, written whole.
std::string title_record(std::string_view title);
/// CELL: wavelength in 8.5, lengths in 9.4, angles in 9.3.
std::string cell_record(float wavelength, const std::array<float, 6>& cell);
/// ZERR: Z in 2 columns, six blanks, the standard uncertainties under their CELL values.
std::string zerr_record(int formula_units, const std::array<float, 6>& cell_su);
/// LATT: the signed lattice code in 2 columns.
std::string latt_record(int lattice_code);
/// SYMM: the keyword, four blanks and the operator text.
std::string symm_record(std::string_view operator_text);
/// SFAC: for each type three blanks and the first two characters of its symbol.
std::string sfac_record(std::span<const std::string_view> symbols);
/// UNIT: integer form (each count rounded, 5 columns) or real form (7.1).
std::string unit_record(std::span<const float> contents, bool whole_numbers);

struct AtomRecordValues {
  std::string_view label;  // first four characters are shown
  int type_number;
  std::array<float, 3> coordinates;
  float occupancy;
  std::array<float, 6> displacements;  // U11 U22 U33 U23 U13 U12, or Uiso first
};
/// One line for an isotropic atom (Uiso = displacements[0]).
std::string isotropic_atom_record(const AtomRecordValues& atom);
/// The two lines of an anisotropic atom.
std::array<std::string, 2> anisotropic_atom_records(const AtomRecordValues& atom);

inline constexpr std::string_view hklf_record = "HKLF    4";
inline constexpr std::string_view end_record = "END";
