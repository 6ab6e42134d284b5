// Cell, wavelength and Z.
#include "run/cell_section.h"

#include <array>
#include <string>

#include "cifreader/data_name.h"
#include "composition/list_items.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

namespace {

constexpr std::array<cifreader::DataName, 6> cell_item_names = {
    "_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma",
};
/// The wavelength's names, in the order tried: the first core dictionary's, then the current one.
constexpr std::array<cifreader::DataName, 2> wavelength_names = {
    "_diffrn_radiation_wavelength",
    "_diffrn_radiation_wavelength_value",
};
constexpr cifreader::DataName formula_units_name{"_cell_formula_units_Z"};

constexpr std::string_view wavelength_missing_text = " Wavelength not found. Assumed to be 0.71073 A";
constexpr std::string_view formula_units_missing_text = " data item _cell_formula_units_Z not found";

}  // namespace

bool read_cell(cifreader::CifReader& reader, platform::MessageSink& messages, structure_data& data) {
  for (std::size_t i = 0; i < cell_item_names.size(); ++i) {
    if (!reader.numval_(cell_item_names[i], data.cell[i], data.cell_su[i])) {
      std::string message = " ";
      message.append(text::FixedText<cifreader::data_name_length>(cell_item_names[i].text()).view())
          .append(composition::not_found_text);
      messages.write_record(message);
      return false;
    }
  }
  float wavelength_su = 0.0f;  // read but never used
  if (!reader.numval_(wavelength_names[0], data.wavelength, wavelength_su) &&
      !reader.numval_(wavelength_names[1], data.wavelength, wavelength_su)) {
    messages.write_record(wavelength_missing_text);
  }
  float formula_units = 0.0f;
  float formula_units_su = 0.0f;
  if (!reader.numval_(formula_units_name, formula_units, formula_units_su)) {
    messages.write_record(formula_units_missing_text);
    return false;
  }
  data.formula_units = text::round_half_away(formula_units);
  return true;
}

}  // namespace run
