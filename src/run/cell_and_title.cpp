// Title, cell, wavelength and Z.
#include "run/cell_and_title.h"

#include <array>
#include <string>

#include "cifreader/data_name.h"
#include "composition/list_items.h"
#include "insfile/records.h"
#include "symmetry/lattice_type.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

namespace {

// Gathers a block's opening values and turns them into the TITL, CELL and ZERR records. The title
// needs only the block name and the symbol. The cell function fetches everything before it writes,
// so a missing cell item or Z leaves it with a message and neither record written. An absent
// wavelength brings a message but does not stop it.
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

void write_title_record(platform::RecordWriter& out, std::string_view block_name, std::string_view symbol) {
  // Trailing blanks of the name are dropped so that the next words follow it directly: ABC in a
  // padded field gives "TITL    ABC in space group ".
  const auto n = static_cast<std::size_t>(text::trimmed_length(block_name));
  std::string title = "TITL    ";
  title.append(block_name.substr(0, n))
      .append(" in space group ")
      .append(text::FixedText<symmetry::space_group_symbol_length>(symbol).view());
  out.write_record(insfile::title_record(title));
}

bool write_cell_records(cifreader::CifReader& reader, platform::Console& console, structure_data& data,
                        platform::RecordWriter& out) {
  // One index serves the name, the value and its uncertainty, so index 3 is alpha in all three
  // arrays. The first missing item ends the loop, with the earlier entries already stored in
  // `data`.
  for (std::size_t i = 0; i < cell_item_names.size(); ++i) {
    if (!reader.numval_(cell_item_names[i], data.cell[i], data.cell_su[i])) {
      std::string message = " ";
      message.append(text::FixedText<cifreader::data_name_length>(cell_item_names[i].text()).view())
          .append(composition::not_found_text);
      console.write_record(message);
      return false;
    }
  }
  float wavelength_su = 0.0f;  // read but never used
  // The second name is tried only when the first gives no number.
  if (!reader.numval_(wavelength_names[0], data.wavelength, wavelength_su) &&
      !reader.numval_(wavelength_names[1], data.wavelength, wavelength_su)) {
    console.write_record(wavelength_missing_text);
  }
  float formula_units = 0.0f;
  float formula_units_su = 0.0f;
  if (!reader.numval_(formula_units_name, formula_units, formula_units_su)) {
    console.write_record(formula_units_missing_text);
    return false;
  }
  data.formula_units = text::round_half_away(formula_units);
  // Both records wait until here, when no return with false is left.
  out.write_record(insfile::cell_record(data.wavelength, data.cell));
  out.write_record(insfile::zerr_record(data.formula_units, data.cell_su));
  return true;
}

}  // namespace run
