// The records of the instruction file, each laid out in its exact columns.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace insfile {

/// One record built in place, with no allocation. Texts follow what stands before them; a number
/// ends in the last column of its field. One wider than its field starts in the field's first
/// column, and one that would touch the text before it starts one column after that text: both
/// in full, and the record grows. Numbers after it keep their columns while they still have a
/// blank before them.
class RecordLine {
 public:
  /// The widest record, UNIT of 30 types in the real form with every count as wide as a float
  /// can make it, stays within this.
  static constexpr std::size_t capacity = 1536;

  /// The characters after the record's end are never read, so a new record leaves them as they are.
  RecordLine() {}  // NOLINT(modernize-use-equals-default): "= default" would clear them in RecordLine()

  std::string_view view() const { return std::string_view(chars_.data(), size_); }
  operator std::string_view() const { return view(); }  // NOLINT: a record is written as its text

  RecordLine& text(std::string_view text);
  RecordLine& text_field(std::string_view text, int width);
  RecordLine& decimal(float value, int width, int decimals);
  RecordLine& integer(long long value, int width);

 private:
  /// Room of the buffers that numbers are made in: a number shorter than that is placed by copying
  /// this many characters, the ones after it landing beyond the record's end.
  static constexpr std::size_t number_room = 32;

  /// Places a number of `length` characters, held in `number_room` characters at least, in the next
  /// field of `width` columns.
  void place_number(const char* chars, std::size_t length, int width);

  std::array<char, capacity> chars_;
  std::size_t size_ = 0;
  std::size_t layout_end_ = 0;  // where the fields written so far end in the record's own layout
};

/// TITL: the 80-character title field, written whole.
RecordLine title_record(std::string_view title);
/// CELL: wavelength in 8.5, lengths in 9.4, angles in 9.3.
RecordLine cell_record(float wavelength, const std::array<float, 6>& cell);
/// ZERR: Z in 2 columns, six blanks, the standard uncertainties under their CELL values.
RecordLine zerr_record(int formula_units, const std::array<float, 6>& cell_su);
/// LATT: the signed lattice code in 2 columns.
RecordLine latt_record(int lattice_code);
/// SYMM: the keyword, four blanks and the operator text (of any length).
std::string symm_record(std::string_view operator_text);

/// The widest SYMM line; a longer record is split after a row, the first line ending in " =".
inline constexpr int symm_line_limit = 80;

/// One operator: three rows of (x, y, z coefficient, translation).
using OperatorRows = std::array<std::array<float, 4>, 3>;

/// Writes the SYMM record of the operator: its three rows as format_operator_row makes them,
/// separated by commas, in one line, or in two when it is wider than symm_line_limit.
void write_symm_record(platform::RecordWriter& out, const OperatorRows& op);
/// SFAC: for each type three blanks and the first two characters of its symbol.
RecordLine sfac_record(std::span<const std::string_view> symbols);
/// UNIT: integer form (each count rounded, 5 columns) or real form (7.1).
RecordLine unit_record(std::span<const float> contents, bool whole_numbers);
/// UNIT in the integer form when every count is whole (within 1e-6 above a whole number), else
/// in the real form.
RecordLine unit_record(std::span<const float> contents);

/// Characters of an atom's label that its record shows.
inline constexpr std::size_t atom_label_width = 4;
/// An atom parameter of this magnitude or more is read as a code by the refinement, not as a value.
inline constexpr float code_magnitude = 5.0f;

struct AtomRecordValues {
  std::string_view label;  // the whole characters in its first four bytes are shown
  int type_number;
  std::array<float, 3> coordinates;
  float occupancy;
  std::array<float, 6> displacements;  // U11 U22 U33 U23 U13 U12, or Uiso first
};
/// One line for an isotropic atom (Uiso = displacements[0]).
RecordLine isotropic_atom_record(const AtomRecordValues& atom);
/// The two lines of an anisotropic atom.
std::array<RecordLine, 2> anisotropic_atom_records(const AtomRecordValues& atom);
/// Writes the atom's record: anything beyond U11 makes it anisotropic (two lines); U11 alone is
/// written as Uiso.
void write_atom_record(platform::RecordWriter& out, const AtomRecordValues& atom);

inline constexpr std::string_view hklf_record = "HKLF    4";
inline constexpr std::string_view end_record = "END";

}  // namespace insfile
