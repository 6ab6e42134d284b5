// Initial values of the collected structure.
#include "dialogue/structure_data.h"

// Gives a structure its starting values, so that items never read still hold usable numbers. The
// operator count of 1 belongs with the identity stored in entry 0 of the operator table; change
// them together.
void initialise_structure_data(structure_data& data) {
  data.atom_count = 0;
  data.operator_count = 1;
  data.scattering_type_count = 0;
  data.atom_types.fill(0);
  data.atom_occupancies.fill(0.0f);
  data.atom_displacements.fill({0.05f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  data.wavelength = 0.71073f;
  data.cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
  data.cell_su.fill(0.0f);
  data.operator_table[0] = {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}}};
  data.cell_contents.fill(0.0f);
  data.formula_units = 1;
  for (auto& label : data.atom_labels) label.blank();
  for (auto& symbol : data.scattering_type_symbols) symbol.blank();
}
