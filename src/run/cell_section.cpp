// Cell, wavelength and Z.
#include "run/cell_section.h"

#include <array>
#include <string>

#include "cifreader/data_name.h"
#include "cifreader/item_names.h"
#include "cifreader/list_reader.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

namespace {

namespace names = cifreader::item_names;

// Fills the cell, wavelength and Z of a block's structure; only messages are written here, no
// instruction records. A missing cell item or Z ends the section with false, while values stored
// before it stay in `data`. A missing wavelength is reported and reading goes on.
constexpr std::array<cifreader::ItemNames, 6> cell_items = {
    names::cell_length_a,    names::cell_length_b,   names::cell_length_c,
    names::cell_angle_alpha, names::cell_angle_beta, names::cell_angle_gamma,
};

constexpr std::string_view wavelength_missing_text = " Wavelength not found. Assumed to be 0.71073 A";
constexpr std::string_view no_item_text = " data item ";

}  // namespace

bool read_cell(cifreader::CifReader& reader, platform::MessageSink& messages, structure_data& data) {
  for (std::size_t i = 0; i < cell_items.size(); ++i) {
    if (!cifreader::number_of(reader, cell_items[i], data.cell[i], data.cell_su[i])) {
      std::string message = " ";
      // The message shows the first name of the item's list, padded to the full name width, so the
      // closing words start in the same column for each cell item.
      message.append(text::FixedText<cifreader::data_name_length>(cell_items[i][0].text()).view())
          .append(cifreader::not_found_text);
      messages.write_record(message);
      return false;
    }
  }
  float wavelength_su = 0.0f;  // read but never used
  if (!cifreader::number_of(reader, names::diffrn_radiation_wavelength, data.wavelength, wavelength_su)) {
    messages.write_record(wavelength_missing_text);
  }
  float formula_units = 0.0f;
  float formula_units_su = 0.0f;
  if (!cifreader::number_of(reader, names::cell_formula_units_z, formula_units, formula_units_su)) {
    messages.write_record(std::string(no_item_text) + std::string(names::cell_formula_units_z[0].text()) +
                          std::string(cifreader::not_found_text));
    return false;
  }
  // Z is read into a local first, so a failed read leaves data.formula_units as it was: 1 after
  // initialise_structure_data.
  data.formula_units = text::round_half_away(formula_units);
  return true;
}

}  // namespace run
