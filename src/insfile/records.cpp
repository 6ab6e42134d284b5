// Layouts of the instruction-file records, built field by field in place.
#include "insfile/records.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "text/fields.h"

namespace insfile {

RecordLine& RecordLine::text(std::string_view text) {
  const std::size_t kept = std::min(text.size(), capacity - size_);
  std::memcpy(chars_.data() + size_, text.data(), kept);
  size_ += kept;
  layout_end_ += text.size();
  return *this;
}

RecordLine& RecordLine::text_field(std::string_view text, int width) {
  const auto columns = static_cast<std::size_t>(width);
  if (size_ + columns <= capacity) {
    size_ = static_cast<std::size_t>(text::put_text_field(chars_.data() + size_, text, width) - chars_.data());
  }
  layout_end_ += columns;
  return *this;
}

void RecordLine::place_number(const char* chars, std::size_t length, int width) {
  const std::size_t field_start = layout_end_;
  layout_end_ += static_cast<std::size_t>(width);
  if (size_ == field_start && length < static_cast<std::size_t>(width) && layout_end_ - size_ <= number_room &&
      layout_end_ - length + number_room <= capacity) {
    // The usual field: the record ends where its layout does, and the number is narrower than its
    // field, so it ends in the field's last column with a blank before it, whatever stands before.
    const std::size_t start = layout_end_ - length;
    std::memset(chars_.data() + size_, ' ', number_room);
    std::memcpy(chars_.data() + start, chars, number_room);
    size_ = layout_end_;
    return;
  }
  // Right-aligned in the field, never before its first column, and one blank at least after the
  // last character that is not a blank: the end of an earlier number, a text, or the keyword.
  std::size_t start = std::max(field_start, layout_end_ > length ? layout_end_ - length : 0);
  std::size_t text_end = size_;
  while (text_end > 0 && chars_[text_end - 1] == ' ') --text_end;
  if (text_end > 0) start = std::max(start, text_end + 1);
  if (start + length > capacity) return;  // beyond every layout: the record keeps what it has
  if (length <= number_room && start + number_room <= capacity && start <= size_ + number_room) {
    // The usual number: blanks up to it and its characters in blocks of a fixed size.
    if (start > size_) std::memset(chars_.data() + size_, ' ', number_room);
    std::memcpy(chars_.data() + start, chars, number_room);
  } else {
    if (start > size_) std::memset(chars_.data() + size_, ' ', start - size_);
    std::memcpy(chars_.data() + start, chars, length);
  }
  size_ = start + length;
}

RecordLine& RecordLine::decimal(float value, int width, int decimals) {
  static_assert(text::decimal_text_room >= number_room);
  char digits[text::decimal_text_room];
  std::size_t length = text::put_decimal_text(digits, value, decimals);
  if (length == 0) {  // not finite: no digits to write
    length = static_cast<std::size_t>(width);
    std::memset(digits, '*', length);
  }
  place_number(digits, length, width);
  return *this;
}

RecordLine& RecordLine::integer(long long value, int width) {
  char digits[number_room];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  place_number(digits, static_cast<std::size_t>(end - digits), width);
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
  for (const std::string_view symbol : symbols) record.text("   ").text_field(symbol, 2);
  return record;
}

RecordLine unit_record(std::span<const float> contents, bool whole_numbers) {
  RecordLine record;
  record.text("UNIT   ");
  for (const float count : contents) {
    if (whole_numbers) {
      record.integer(text::round_half_away(count), 5);
    } else {
      record.decimal(count, 7, 1);
    }
  }
  return record;
}

namespace {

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
  lines[0].decimal(atom.displacements[0], 10, 5).decimal(atom.displacements[1], 10, 5).text(" =");
  lines[1].text("     ");
  for (int i = 2; i < 6; ++i) lines[1].decimal(atom.displacements[static_cast<std::size_t>(i)], 10, 5);
  return lines;
}

}  // namespace insfile
