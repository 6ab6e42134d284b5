// Layouts of the instruction-file records.
#include "dialogue/records/records.h"

#include "dialogue/records/fields.h"

std::string title_record(std::string_view title) { return text_field(title, 80); }

std::string cell_record(float wavelength, const std::array<float, 6>& cell) {
  std::string record = "CELL   " + decimal_field(wavelength, 8, 5);
  for (int i = 0; i < 3; ++i) record += decimal_field(cell[static_cast<std::size_t>(i)], 9, 4);
  for (int i = 3; i < 6; ++i) record += decimal_field(cell[static_cast<std::size_t>(i)], 9, 3);
  return record;
}

std::string zerr_record(int formula_units, const std::array<float, 6>& cell_su) {
  std::string record = "ZERR   " + integer_field(formula_units, 2) + std::string(6, ' ');
  for (int i = 0; i < 3; ++i) record += decimal_field(cell_su[static_cast<std::size_t>(i)], 9, 4);
  for (int i = 3; i < 6; ++i) record += decimal_field(cell_su[static_cast<std::size_t>(i)], 9, 3);
  return record;
}

std::string latt_record(int lattice_code) { return "LATT   " + integer_field(lattice_code, 2); }

std::string symm_record(std::string_view operator_text) { return "SYMM    " + std::string(operator_text); }

std::string sfac_record(std::span<const std::string_view> symbols) {
  std::string record = "SFAC  ";
  for (const std::string_view symbol : symbols) record += "   " + text_field(symbol, 2);
  return record;
}

std::string unit_record(std::span<const float> contents, bool whole_numbers) {
  std::string record = "UNIT   ";
  for (const float count : contents) {
    record += whole_numbers ? integer_field(round_half_away(count), 5) : decimal_field(count, 7, 1);
  }
  return record;
}

namespace {

std::string atom_prefix(const AtomRecordValues& atom) {
  std::string record = text_field(atom.label, 4) + "   " + integer_field(atom.type_number, 2);
  for (const float c : atom.coordinates) record += decimal_field(c, 10, 5);
  record += decimal_field(atom.occupancy, 10, 5);
  return record;
}

}  // namespace

std::string isotropic_atom_record(const AtomRecordValues& atom) {
  return atom_prefix(atom) + decimal_field(atom.displacements[0], 10, 5);
}

std::array<std::string, 2> anisotropic_atom_records(const AtomRecordValues& atom) {
  std::string first = atom_prefix(atom) + decimal_field(atom.displacements[0], 10, 5) +
                      decimal_field(atom.displacements[1], 10, 5) + " =";
  std::string second = std::string(5, ' ');
  for (int i = 2; i < 6; ++i) second += decimal_field(atom.displacements[static_cast<std::size_t>(i)], 10, 5);
  return {std::move(first), std::move(second)};
}
