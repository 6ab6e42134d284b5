// The records of the instruction file, each laid out in its exact columns.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "insfile/format_constants.h"
#include "platform/files.h"
#include "text/record_line.h"

namespace insfile {

/// TITL: the 80-character title field, written whole.
text::RecordLine title_record(std::string_view title);
/// CELL: wavelength in 8.5, lengths in 9.4, angles in 9.3.
text::RecordLine cell_record(float wavelength, const std::array<float, 6>& cell);
/// ZERR: Z in 2 columns, six blanks, the standard uncertainties under their CELL values.
text::RecordLine zerr_record(int formula_units, const std::array<float, 6>& cell_su);
/// LATT: the signed lattice code in 2 columns.
text::RecordLine latt_record(int lattice_code);
/// SYMM: the keyword, four blanks and the operator text (of any length).
std::string symm_record(std::string_view operator_text);

/// The widest SYMM line; a longer record is split after a row, the first line ending in " =".
inline constexpr std::size_t symm_line_limit = 80;

/// One operator: three rows of (x, y, z coefficient, translation).
using OperatorRows = std::array<std::array<float, 4>, 3>;

/// Writes the SYMM record of the operator: its three rows as format_operator_row makes them,
/// separated by commas, in one line, or in two when it is wider than symm_line_limit.
void write_symm_record(platform::RecordWriter& out, const OperatorRows& op);
/// SFAC: for each type three blanks and the first two characters of its symbol.
text::RecordLine sfac_record(std::span<const std::string_view> symbols);
/// UNIT: integer form (each count rounded, 5 columns) or real form (7.1).
text::RecordLine unit_record(std::span<const float> contents, bool whole_numbers);
/// UNIT in the integer form when every count is whole (within 1e-6 above a whole number), else
/// in the real form.
text::RecordLine unit_record(std::span<const float> contents);

struct AtomRecordValues {
  std::string_view label;  // the whole characters in its first four bytes are shown
  int type_number;
  std::array<float, 3> coordinates;
  float occupancy;
  std::array<float, 6> displacements;  // U11 U22 U33 U23 U13 U12, or Uiso first
};
/// One line for an isotropic atom (Uiso = displacements[0]).
text::RecordLine isotropic_atom_record(const AtomRecordValues& atom);
/// The two lines of an anisotropic atom.
std::array<text::RecordLine, 2> anisotropic_atom_records(const AtomRecordValues& atom);
/// Writes the atom's record: anything beyond U11 makes it anisotropic (two lines); U11 alone is
/// written as Uiso.
void write_atom_record(platform::RecordWriter& out, const AtomRecordValues& atom);

inline constexpr std::string_view hklf_record = "HKLF    4";
inline constexpr std::string_view end_record = "END";

}  // namespace insfile
