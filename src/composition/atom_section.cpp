// Reading the atom sites and merging their anisotropic rows.
#include "composition/atom_section.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cifreader/data_name.h"
#include "composition/atom_index.h"
#include "composition/atom_warnings.h"
#include "composition/list_items.h"
#include "composition/type_symbol.h"
#include "insfile/records.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"
#include "text/whole_characters.h"

namespace composition {

namespace {

constexpr cifreader::DataName label_name{"_atom_site_label"};
constexpr cifreader::DataName site_type_symbol_name{"_atom_site_type_symbol"};
constexpr std::array<cifreader::DataName, 3> coordinate_names = {"_atom_site_fract_x", "_atom_site_fract_y",
                                                                 "_atom_site_fract_z"};
constexpr cifreader::DataName occupancy_name{"_atom_site_occupancy"};
constexpr cifreader::DataName calc_flag_name{"_atom_site_calc_flag"};
constexpr cifreader::DataName aniso_label_name{"_atom_site_aniso_label"};
/// Isotropic displacement: U first; B (= 8 pi^2 U) only when U gives no value.
constexpr cifreader::DataName uiso_name{"_atom_site_U_iso_or_equiv"};
constexpr cifreader::DataName biso_name{"_atom_site_B_iso_or_equiv"};
/// Anisotropic displacements in the order of the displacement entries: U11 U22 U33 U23 U13 U12,
/// and the B names used for a row whose U values are all absent.
constexpr std::array<cifreader::DataName, 6> aniso_u_names = {
    "_atom_site_aniso_U_11", "_atom_site_aniso_U_22", "_atom_site_aniso_U_33",
    "_atom_site_aniso_U_23", "_atom_site_aniso_U_13", "_atom_site_aniso_U_12",
};
constexpr std::array<cifreader::DataName, 6> aniso_b_names = {
    "_atom_site_aniso_B_11", "_atom_site_aniso_B_22", "_atom_site_aniso_B_33",
    "_atom_site_aniso_B_23", "_atom_site_aniso_B_13", "_atom_site_aniso_B_12",
};

constexpr std::string_view no_label_text = " data item _atom_site_label not found";
constexpr std::string_view unacceptable_site_symbol_text = " Unacceptable atom_site_type_symbol ";
constexpr std::string_view too_many_atoms_text = " More than ";
constexpr std::string_view too_many_atoms_end_text = " atoms found. Remaining atoms will be ignored";
constexpr std::string_view row_text = " at atom ";
constexpr std::string_view row_number_text = "number ";
constexpr std::string_view row_line_text = ", line ";
constexpr std::string_view dummy_text = " Warning: atom ";
constexpr std::string_view dummy_end_text = " is a dummy site; not written";

constexpr int max_aniso_rows = 300;
constexpr std::size_t label_value_length = 80;  // a label value is read up to this many characters

// Coded occupancy: 10 fixes the occupancy factor that follows it.
constexpr float fixed_occupancy_code = 10.0f;

constexpr float pi = 3.14159265f;
constexpr float eight_pi_squared = 8.0f * pi * pi;  // B = 8 pi^2 U

/// All capitals except a second letter, which is small: C1, Cl1, Ca1, H12A.
void normalise_label(text::FixedText<8>& label) {
  text::make_upper(label);
  text::make_lower(label.span().subspan(1, 1));
}

/// The label of a CIF label value: its blanks dropped (a blank would split the atom record), cut
/// to eight characters, normalised. `blank_inside` tells whether a blank stood before its last
/// character.
text::FixedText<8> label_of(std::string_view value, bool& blank_inside) {
  // The usual label: at most eight characters, then blanks to the end of the value. Its first
  // eight characters are then the label with its padding.
  static constexpr text::FixedText<label_value_length> blanks;
  constexpr std::size_t label_length = text::FixedText<8>::size();
  if (value.size() > label_length && value.size() <= blanks.size()) {
    std::size_t end = 0;
    while (end <= label_length && value[end] != ' ') ++end;
    if (end <= label_length && std::memcmp(value.data() + end, blanks.data(), value.size() - end) == 0) {
      text::FixedText<8> label(value.substr(0, label_length));
      blank_inside = false;
      normalise_label(label);
      return label;
    }
  }
  const std::string_view given = value.substr(0, static_cast<std::size_t>(text::trimmed_length(value)));
  std::array<char, label_value_length> kept{};
  std::size_t kept_count = 0;
  for (const char c : given.substr(0, kept.size())) {
    if (c != ' ') kept[kept_count++] = c;
  }
  blank_inside = kept_count != given.size();
  // Cut at a whole UTF-8 character, as the atom record cuts its field.
  text::FixedText<8> label(text::whole_characters({kept.data(), kept_count}, text::FixedText<8>::size()));
  normalise_label(label);
  return label;
}

/// Position (1-based) of the last scattering type equal to the symbol; 0 when there is none.
int last_matching_type(const ScatteringTypes& types, const text::FixedText<8>& symbol) {
  int type = 0;
  for (std::size_t k = 0; k < types.scattering_type_count; ++k) {
    if (types.scattering_type_symbols[k] == symbol) type = static_cast<int>(k) + 1;
  }
  return type;
}

using LabelIndex = AtomIndex<std::uint64_t>;  // all eight characters

/// Reads the sites row by row, then merges the anisotropic rows into them by label.
class SiteReader {
 public:
  SiteReader(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
             const symmetry::SiteSymmetry& symmetry, AtomSites& atoms, SiteNotes& notes)
      : reader_(reader), messages_(messages), types_(types), symmetry_(symmetry), atoms_(atoms), notes_(notes) {}

  /// Finds the items that stand beside their list's key item: only those are read with the rows.
  /// The others are named on the console, the site list's first.
  void choose_items() {
    const auto usable = [this](const cifreader::DataName& key, const cifreader::DataName& item) {
      return stands_with_key(reader_, messages_, key, item);
    };
    use_calc_flag_ = usable(label_name, calc_flag_name);
    use_type_symbol_ = usable(label_name, site_type_symbol_name);
    for (std::size_t i = 0; i < coordinate_names.size(); ++i)
      use_coordinate_[i] = usable(label_name, coordinate_names[i]);
    use_occupancy_ = usable(label_name, occupancy_name);
    use_uiso_ = usable(label_name, uiso_name);
    use_biso_ = usable(label_name, biso_name);
    for (std::size_t i = 0; i < aniso_u_names.size(); ++i) use_aniso_u_[i] = usable(aniso_label_name, aniso_u_names[i]);
    for (std::size_t i = 0; i < aniso_b_names.size(); ++i) use_aniso_b_[i] = usable(aniso_label_name, aniso_b_names[i]);
  }

  bool read_sites() {
    std::size_t count = 0;
    for (int row = 1;; ++row) {
      text::FixedText<label_value_length> value;
      const bool given = reader_.textval_(label_name, value);
      bool blank_inside = false;
      const text::FixedText<8> label = label_of(value.view(), blank_inside);
      const bool usable = given && !(label == text::FixedText<8>());  // not blank throughout
      if (usable && is_dummy()) {
        // A site the CIF keeps for drawing or geometry only: no atom of the structure.
        messages_.write_record(std::string(dummy_text) + std::string(label.trimmed()) + std::string(dummy_end_text));
      } else if (count == AtomSites::max_atoms) {
        messages_.write_record(" ");
        messages_.write_record(std::string(too_many_atoms_text) +
                               text::integer_field(static_cast<long long>(AtomSites::max_atoms), 5) +
                               std::string(too_many_atoms_end_text));
        atoms_.atoms_cut = true;
        break;
      } else if (!usable) {
        messages_.write_record(no_label_text);
        name_row(row, nullptr);
        return false;
      } else {
        const std::size_t a = count;
        atoms_.atom_labels[a] = label;
        if (blank_inside) notes_.given_labels[a] = std::string(value.trimmed());
        if (!read_site(a, row)) return false;
        ++count;
        atoms_.atom_count = count;
      }
      if (!reader_.loop_more()) break;
    }
    return true;
  }

  /// Indexes the atoms by their whole label, for the anisotropic rows.
  void index_labels() {
    for (std::size_t i = 0; i < atoms_.atom_count; ++i)
      by_label_.add(LabelIndex::key_of(atoms_.atom_labels[i].view()), i);
  }

  void read_aniso_rows() {
    for (int row = 0; row < max_aniso_rows; ++row) {
      text::FixedText<label_value_length> value;
      if (!reader_.textval_(aniso_label_name, value)) return;
      bool blank_inside = false;
      const text::FixedText<8> label = label_of(value.view(), blank_inside);
      // A row without values changes nothing; every atom of the label takes a row with values; a
      // row of no atom's label changes nothing.
      if (const std::optional<Displacements> values = read_aniso_values()) {
        for (std::size_t i = by_label_.first(LabelIndex::key_of(label.view())); i != LabelIndex::none;
             i = by_label_.next(i)) {
          atoms_.atom_displacements[i] = *values;
        }
      }
      if (!reader_.loop_more()) return;
    }
  }

 private:
  bool read_site(std::size_t a, int row) {
    if (!find_type(a)) return false;
    float su = 0.0f;
    for (std::size_t i = 0; i < coordinate_names.size(); ++i) {
      float& coordinate = atoms_.atom_coordinates[a][i];
      if (!use_coordinate_[i] || !reader_.numval_(coordinate_names[i], coordinate, su)) {
        // The name's own underscore stands where the line-spacing blank would.
        messages_.write_record(
            std::string(text::FixedText<cifreader::data_name_length>(coordinate_names[i].text()).view()) +
            std::string(not_found_text));
        name_row(row, &atoms_.atom_labels[a]);
        return false;
      }
      // The format would read a coordinate of 5 or more as a code: the same site within the cell.
      if (std::fabs(coordinate) >= insfile::code_magnitude) {
        coordinate -= std::floor(coordinate);
        notes_.outside_cell[a] = true;
      }
    }
    // The occupancy factor is the site's share of the general position: 10 + occupancy / k.
    float occupancy = 1.0f;  // a full site when the CIF gives none
    if (use_occupancy_) reader_.numval_(occupancy_name, occupancy, su);
    const int k = symmetry::site_symmetry_order(symmetry_, atoms_.atom_coordinates[a]);
    atoms_.atom_given_occupancies[a] = occupancy;
    atoms_.atom_site_orders[a] = k;
    atoms_.atom_occupancies[a] = fixed_occupancy_code + occupancy / static_cast<float>(k);
    if (!(use_uiso_ && reader_.numval_(uiso_name, atoms_.atom_displacements[a][0], su))) {
      float biso = 0.0f;
      if (use_biso_ && reader_.numval_(biso_name, biso, su)) atoms_.atom_displacements[a][0] = biso / eight_pi_squared;
    }
    return true;
  }

  /// The calculation flag of the row read last says "dum" (in any case).
  bool is_dummy() {
    text::FixedText<8> flag;
    if (!use_calc_flag_ || !reader_.textval_(calc_flag_name, flag)) return false;
    text::make_lower(flag);
    return flag.trimmed() == "dum";
  }

  /// After the message that abandons the block for a row: which row, and its CIF line. A row
  /// without a usable label is named by its place in the list. Nothing when the CIF has no labels.
  void name_row(int row, const text::FixedText<8>* label) {
    const int line = reader_.value_line_(label_name);
    if (line == 0) return;
    const std::string name =
        label != nullptr ? std::string(label->trimmed()) : std::string(row_number_text) + std::to_string(row);
    messages_.write_record(std::string(row_text) + name + std::string(row_line_text) + std::to_string(line));
  }

  /// The type number from the site's type symbol, or else from its label.
  bool find_type(std::size_t a) {
    text::FixedText<8> symbol;
    if (use_type_symbol_ && reader_.textval_(site_type_symbol_name, symbol)) {
      normalise_type_symbol(symbol);
      if (is_unacceptable_symbol(symbol.view())) {
        messages_.write_record(std::string(unacceptable_site_symbol_text) + std::string(symbol.view()));
        return false;
      }
      const int type = last_matching_type(types_, symbol);
      notes_.untyped[a] = type == 0;
      if (type != 0) atoms_.atom_types[a] = type;
      return true;
    }
    // Without a symbol the label names the element: C12 and H1A give C and H, Cl1 gives Cl. Old
    // archive labels such as H(1), O'2 and H_1 name a one-letter element as well.
    const text::FixedText<8>& label = atoms_.atom_labels[a];
    const std::size_t letters = text::is_letter(label[1]) ? 2 : 1;
    const int type = last_matching_type(types_, text::FixedText<8>(label.view().substr(0, letters)));
    notes_.untyped[a] = type == 0;
    atoms_.atom_types[a] = type == 0 ? 1 : type;
    return true;
  }

  /// The six values of the current row: U names first, B names when the row gives no U at all;
  /// none when it gives neither.
  std::optional<Displacements> read_aniso_values() {
    Displacements values{};
    float su = 0.0f;
    bool any_u = false;
    for (std::size_t i = 0; i < aniso_u_names.size(); ++i) {
      if (use_aniso_u_[i] && reader_.numval_(aniso_u_names[i], values[i], su)) any_u = true;
    }
    if (any_u) return values;
    bool any_b = false;
    for (std::size_t i = 0; i < aniso_b_names.size(); ++i) {
      float b = 0.0f;
      if (use_aniso_b_[i] && reader_.numval_(aniso_b_names[i], b, su)) {
        values[i] = b / eight_pi_squared;
        any_b = true;
      }
    }
    if (any_b) return values;
    return std::nullopt;
  }

  cifreader::CifReader& reader_;
  platform::MessageSink& messages_;
  const ScatteringTypes& types_;
  const symmetry::SiteSymmetry& symmetry_;
  AtomSites& atoms_;
  SiteNotes& notes_;
  // Which items of the site and anisotropic lists are read with their rows.
  bool use_calc_flag_ = false;
  bool use_type_symbol_ = false;
  std::array<bool, 3> use_coordinate_{};
  bool use_occupancy_ = false;
  bool use_uiso_ = false;
  bool use_biso_ = false;
  std::array<bool, 6> use_aniso_u_{};
  std::array<bool, 6> use_aniso_b_{};
  LabelIndex by_label_;
};

}  // namespace

bool read_atom_sites(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
                     AtomSites& atoms, const symmetry::SiteSymmetry& symmetry) {
  SiteNotes notes;
  SiteReader sites(reader, messages, types, symmetry, atoms, notes);
  sites.choose_items();
  if (!sites.read_sites()) return false;
  sites.index_labels();
  sites.read_aniso_rows();
  warn_about_atoms(atoms, notes, messages);
  return true;
}

}  // namespace composition
