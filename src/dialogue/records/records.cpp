// Layouts of the instruction-file records, built field by field in place.
#include "dialogue/records/records.h"

#include <cstring>

#include "dialogue/records/fields.h"

// Builds the lines of the instruction file by appending to a RecordLine, whose size_ marks the end
// of what has been written. Appending calls return the line itself, so a record function reads as
// a chain in column order. Free text is cut at the remaining capacity, while a fixed-width field
// is left out whole when room_for refuses its width. Both atom layouts start from atom_prefix and
// differ only in the displacements that follow.
RecordLine& RecordLine::text(std::string_view text) {
  const std::size_t kept = std::min(text.size(), capacity - size_);
  std::memcpy(chars_.data() + size_, text.data(), kept);
  size_ += kept;
  return *this;
}

RecordLine& RecordLine::text_field(std::string_view text, int width) {
  if (room_for(width))
    size_ = static_cast<std::size_t>(put_text_field(chars_.data() + size_, text, width) - chars_.data());
  return *this;
}

RecordLine& RecordLine::decimal(float value, int width, int decimals) {
  if (room_for(width)) {
    // The put function returns the position after the field, so its distance from the buffer start
    // is the new length.
    size_ = static_cast<std::size_t>(put_decimal_field(chars_.data() + size_, value, width, decimals) - chars_.data());
  }
  return *this;
}

RecordLine& RecordLine::integer(long long value, int width) {
  if (room_for(width))
    size_ = static_cast<std::size_t>(put_integer_field(chars_.data() + size_, value, width) - chars_.data());
  return *this;
}

RecordLine title_record(std::string_view title) { return RecordLine().text_field(title, 80); }

RecordLine cell_record(float wavelength, const std::array<float, 6>& cell) {
  RecordLine record;
  record.text("CELL   ").decimal(wavelength, 8, 5);
  for (int i = 0; i < 3; ++i) record.decimal(cell[static_cast<std::size_t>(i)], 9, 4);
  for (int i = 3; i < 6; ++i) record.decimal(cell[static_cast<std::size_t>(i)], 9, 3);
  return record;
}

RecordLine zerr_record(int formula_units, const std::array<float, 6>& cell_su) {
  RecordLine record;
  // These 7 + 2 + 6 characters equal the 15 that CELL spends on its keyword and wavelength, which
  // puts each uncertainty under its cell value.
  record.text("ZERR   ").integer(formula_units, 2).text("      ");
  for (int i = 0; i < 3; ++i) record.decimal(cell_su[static_cast<std::size_t>(i)], 9, 4);
  for (int i = 3; i < 6; ++i) record.decimal(cell_su[static_cast<std::size_t>(i)], 9, 3);
  return record;
}

RecordLine latt_record(int lattice_code) { return RecordLine().text("LATT   ").integer(lattice_code, 2); }

std::string symm_record(std::string_view operator_text) { return std::string("SYMM    ").append(operator_text); }

RecordLine sfac_record(std::span<const std::string_view> symbols) {
  RecordLine record;
  record.text("SFAC  ");
  // A one-letter symbol is padded to two, so every type takes five columns.
  for (const std::string_view symbol : symbols) record.text("   ").text_field(symbol, 2);
  return record;
}

RecordLine unit_record(std::span<const float> contents, bool whole_numbers) {
  RecordLine record;
  record.text("UNIT   ");
  for (const float count : contents) {
    if (whole_numbers) {
      // Nothing separates the counts except their own padding: 12345 fills the five columns and
      // touches its neighbour.
      record.integer(round_half_away(count), 5);
    } else {
      record.decimal(count, 7, 1);
    }
  }
  return record;
}

namespace {

// Both atom forms share these 49 columns: 4 for the label, 3 blanks, 2 for the type number and
// four 10-column numbers.
RecordLine atom_prefix(const AtomRecordValues& atom) {
  RecordLine record;
  record.text_field(atom.label, 4).text("   ").integer(atom.type_number, 2);
  for (const float c : atom.coordinates) record.decimal(c, 10, 5);
  record.decimal(atom.occupancy, 10, 5);
  return record;
}

}  // namespace

RecordLine isotropic_atom_record(const AtomRecordValues& atom) {
  RecordLine record = atom_prefix(atom);
  record.decimal(atom.displacements[0], 10, 5);
  return record;
}

std::array<RecordLine, 2> anisotropic_atom_records(const AtomRecordValues& atom) {
  std::array<RecordLine, 2> lines = {atom_prefix(atom), RecordLine()};
  // The trailing "=" marks the atom as continued, so the two lines must be written one after the
  // other; the next one opens with blanks to be read as a continuation.
  lines[0].decimal(atom.displacements[0], 10, 5).decimal(atom.displacements[1], 10, 5).text(" =");
  lines[1].text("     ");
  for (int i = 2; i < 6; ++i) lines[1].decimal(atom.displacements[static_cast<std::size_t>(i)], 10, 5);
  return lines;
}
