// Layouts of the instruction-file records, built field by field in place.
#include "insfile/records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "insfile/operator_text.h"
#include "text/fields.h"
#include "text/whole_characters.h"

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

void write_symm_record(platform::RecordWriter& out, const OperatorRows& op) {
  std::string text;
  std::array<std::size_t, 2> commas{};
  for (std::size_t r = 0; r < 3; ++r) {
    format_operator_row(text, op[r][0], op[r][1], op[r][2], op[r][3]);
    if (r < 2) {
      commas[r] = text.size();
      text += ',';
    }
  }
  const std::string record = symm_record(text);
  if (static_cast<int>(record.size()) <= symm_line_limit) {
    out.write_record(record);
    return;
  }
  // Two lines: the first ends after the comma of row 2 when that keeps it within 78 columns, else
  // after the comma of row 1, and then " ="; the rest follows behind four blanks, as the
  // instruction format continues a record.
  const std::size_t keyword_columns = record.size() - text.size();
  std::size_t split = commas[0];
  if (static_cast<int>(keyword_columns + commas[1] + 1) <= symm_line_limit - 2) split = commas[1];
  out.write_record(symm_record(text.substr(0, split + 1)) + " =");
  std::string continuation(4, ' ');
  continuation.append(text, split + 1);
  out.write_record(continuation);
}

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

// Contents closer than this above a whole number count as whole.
constexpr float whole_number_tolerance = 0.000001f;

bool contents_are_whole(std::span<const float> contents) {
  for (const float count : contents) {
    // The remainder keeps the sign of the count: a count just below a whole number is not whole.
    if (!(std::fmod(count, 1.0f) < whole_number_tolerance)) return false;
  }
  return true;
}

}  // namespace

RecordLine unit_record(std::span<const float> contents) { return unit_record(contents, contents_are_whole(contents)); }

namespace {

RecordLine atom_prefix(const AtomRecordValues& atom) {
  RecordLine record;
  // A UTF-8 label is never cut inside a character: the field takes the whole ones that fit.
  record.text_field(text::whole_characters(atom.label, atom_label_width), static_cast<int>(atom_label_width))
      .text("   ")
      .integer(atom.type_number, 2);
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

void write_atom_record(platform::RecordWriter& out, const AtomRecordValues& atom) {
  const std::array<float, 6>& u = atom.displacements;
  const float beyond_u11 = std::fabs(u[1]) + std::fabs(u[2]) + std::fabs(u[3]) + std::fabs(u[4]) + std::fabs(u[5]);
  if (beyond_u11 > 0.0f) {
    for (const RecordLine& line : anisotropic_atom_records(atom)) out.write_record(line);
  } else {
    out.write_record(isotropic_atom_record(atom));
  }
}

}  // namespace insfile
