// Layouts of the instruction-file records, built field by field in place.
#include "insfile/records.h"

#include <algorithm>
#include <cmath>

#include "insfile/operator_text.h"
#include "text/fields.h"
#include "text/whole_characters.h"

namespace insfile {

text::RecordLine title_record(std::string_view title) { return text::RecordLine().text_field(title, 80); }

text::RecordLine cell_record(float wavelength, const std::array<float, 6>& cell) {
  text::RecordLine record;
  record.text("CELL   ").decimal(wavelength, 8, 5);
  for (std::size_t i = 0; i < 3; ++i) record.decimal(cell[i], 9, 4);
  for (std::size_t i = 3; i < 6; ++i) record.decimal(cell[i], 9, 3);
  return record;
}

text::RecordLine zerr_record(int formula_units, const std::array<float, 6>& cell_su) {
  text::RecordLine record;
  record.text("ZERR   ").integer(formula_units, 2).text("      ");
  for (std::size_t i = 0; i < 3; ++i) record.decimal(cell_su[i], 9, 4);
  for (std::size_t i = 3; i < 6; ++i) record.decimal(cell_su[i], 9, 3);
  return record;
}

text::RecordLine latt_record(int lattice_code) { return text::RecordLine().text("LATT   ").integer(lattice_code, 2); }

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
  if (record.size() <= symm_line_limit) {
    out.write_record(record);
    return;
  }
  // Two lines: the first ends after the comma of row 2 when that keeps it within 78 columns, else
  // after the comma of row 1, and then " ="; the rest follows behind four blanks, as the
  // instruction format continues a record.
  const std::size_t keyword_columns = record.size() - text.size();
  std::size_t split = commas[0];
  if (keyword_columns + commas[1] + 1 <= symm_line_limit - 2) split = commas[1];
  out.write_record(symm_record(text.substr(0, split + 1)) + " =");
  std::string continuation(4, ' ');
  continuation.append(text, split + 1);
  out.write_record(continuation);
}

text::RecordLine sfac_record(std::span<const std::string_view> symbols) {
  text::RecordLine record;
  record.text("SFAC  ");
  for (const std::string_view symbol : symbols) record.text("   ").text_field(symbol, 2);
  return record;
}

text::RecordLine unit_record(std::span<const float> contents, bool whole_numbers) {
  text::RecordLine record;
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

text::RecordLine unit_record(std::span<const float> contents) {
  return unit_record(contents, contents_are_whole(contents));
}

namespace {

text::RecordLine atom_prefix(const AtomRecordValues& atom) {
  text::RecordLine record;
  // A UTF-8 label is never cut inside a character: the field takes the whole ones that fit.
  record.text_field(text::whole_characters(atom.label, atom_label_width), atom_label_width)
      .text("   ")
      .integer(atom.type_number, 2);
  for (const float c : atom.coordinates) record.decimal(c, 10, 5);
  record.decimal(atom.occupancy, 10, 5);
  return record;
}

}  // namespace

text::RecordLine isotropic_atom_record(const AtomRecordValues& atom) {
  text::RecordLine record = atom_prefix(atom);
  record.decimal(atom.displacements[0], 10, 5);
  return record;
}

std::array<text::RecordLine, 2> anisotropic_atom_records(const AtomRecordValues& atom) {
  std::array<text::RecordLine, 2> lines = {atom_prefix(atom), text::RecordLine()};
  lines[0].decimal(atom.displacements[0], 10, 5).decimal(atom.displacements[1], 10, 5).text(" =");
  lines[1].text("     ");
  for (std::size_t i = 2; i < 6; ++i) lines[1].decimal(atom.displacements[i], 10, 5);
  return lines;
}

void write_atom_record(platform::RecordWriter& out, const AtomRecordValues& atom) {
  const std::array<float, 6>& u = atom.displacements;
  const float beyond_u11 = std::fabs(u[1]) + std::fabs(u[2]) + std::fabs(u[3]) + std::fabs(u[4]) + std::fabs(u[5]);
  if (beyond_u11 > 0.0f) {
    for (const text::RecordLine& line : anisotropic_atom_records(atom)) out.write_record(line);
  } else {
    out.write_record(isotropic_atom_record(atom));
  }
}

}  // namespace insfile
