// Reading the atom sites and merging their anisotropic rows.
#include "composition/atom_section.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "cifreader/data_name.h"
#include "cifreader/item_names.h"
#include "cifreader/list_reader.h"
#include "composition/atom_index.h"
#include "composition/atom_warnings.h"
#include "composition/type_symbol.h"
#include "insfile/format_constants.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"
#include "text/whole_characters.h"

namespace composition {

namespace {

namespace names = cifreader::item_names;

/// The columns of the site list, by their place in site_columns (also the order of their warnings).
enum SiteColumn : std::size_t { calc_flag, type_symbol, fract_x, fract_y, fract_z, occupancy, u_iso, b_iso };
constexpr std::array<cifreader::ItemNames, 8> site_columns = {
    names::atom_site_calc_flag,      names::atom_site_type_symbol,    names::atom_site_fract_x,
    names::atom_site_fract_y,        names::atom_site_fract_z,        names::atom_site_occupancy,
    names::atom_site_u_iso_or_equiv, names::atom_site_b_iso_or_equiv,
};
constexpr std::array<SiteColumn, 3> coordinate_columns = {fract_x, fract_y, fract_z};
/// The anisotropic list: U11 U22 U33 U23 U13 U12 in the order of the displacement entries, then
/// the B names, read for a row whose U values are all absent (B = 8 pi^2 U).
constexpr std::size_t first_b_column = 6;
constexpr std::array<cifreader::ItemNames, 12> aniso_columns = {
    names::atom_site_aniso_u_11, names::atom_site_aniso_u_22, names::atom_site_aniso_u_33, names::atom_site_aniso_u_23,
    names::atom_site_aniso_u_13, names::atom_site_aniso_u_12, names::atom_site_aniso_b_11, names::atom_site_aniso_b_22,
    names::atom_site_aniso_b_33, names::atom_site_aniso_b_23, names::atom_site_aniso_b_13, names::atom_site_aniso_b_12,
};

constexpr std::string_view no_item_text = " data item ";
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
  const std::string_view given = value.substr(0, text::trimmed_length(value));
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
  for (std::size_t k = 0; k < types.count; ++k) {
    if (types.types[k].symbol == symbol) type = static_cast<int>(k) + 1;
  }
  return type;
}

using LabelIndex = AtomIndex<std::uint64_t>;  // all eight characters

/// Reads the sites row by row, then merges the anisotropic rows into them by label.
class SiteReader {
 public:
  SiteReader(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
             const symmetry::SiteSymmetry& symmetry, AtomSites& atoms)
      : messages_(messages),
        types_(types),
        site_orders_(symmetry),
        atoms_(atoms),
        sites_(reader, messages, names::atom_site_label, site_columns),
        aniso_(reader, messages, names::atom_site_aniso_label, aniso_columns) {}

  bool read_sites() {
    std::size_t count = 0;
    text::FixedText<label_value_length> value;  // each row's key value sets all of it
    for (int row = 1;; ++row) {
      const bool given = sites_.next_row(value);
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
        atoms_.cut = true;
        break;
      } else if (!usable) {
        messages_.write_record(std::string(no_item_text) + std::string(names::atom_site_label[0].text()) +
                               std::string(cifreader::not_found_text));
        name_row(row, nullptr);
        return false;
      } else {
        AtomSite& site = atoms_.sites[count];
        // Made in place, each member from its initial value: no copy of a fresh site, no zeroing.
        ::new (static_cast<void*>(&site)) AtomSite;
        site.label = label;
        if (blank_inside) {
          site.label_had_blank = true;
          site.given_label = value;
        }
        if (!read_site(site, row)) return false;
        ++count;
        atoms_.count = count;
      }
      if (!sites_.more()) break;
    }
    return true;
  }

  /// Indexes the atoms by their whole label, for the anisotropic rows.
  void index_labels() {
    for (std::size_t i = 0; i < atoms_.count; ++i) by_label_.add(LabelIndex::key_of(atoms_.sites[i].label.view()), i);
  }

  void read_aniso_rows() {
    text::FixedText<label_value_length> value;  // each row's key value sets all of it
    for (int row = 0; row < max_aniso_rows; ++row) {
      if (!aniso_.next_row(value)) return;
      bool blank_inside = false;
      const text::FixedText<8> label = label_of(value.view(), blank_inside);
      // A row without values changes nothing; every atom of the label takes a row with values; a
      // row of no atom's label changes nothing.
      if (const std::optional<Displacements> values = read_aniso_values()) {
        for (std::size_t i = by_label_.first(LabelIndex::key_of(label.view())); i != LabelIndex::none;
             i = by_label_.next(i)) {
          atoms_.sites[i].displacements = *values;
        }
      }
      if (!aniso_.more()) return;
    }
  }

 private:
  bool read_site(AtomSite& site, int row) {
    if (!find_type(site)) return false;
    float su = 0.0f;
    for (std::size_t i = 0; i < coordinate_columns.size(); ++i) {
      float& coordinate = site.coordinates[i];
      if (!sites_.number(coordinate_columns[i], coordinate, su)) {
        // The name's own underscore stands where the line-spacing blank would.
        const cifreader::DataName& name = site_columns[coordinate_columns[i]][0];
        messages_.write_record(std::string(text::FixedText<cifreader::data_name_length>(name.text()).view()) +
                               std::string(cifreader::not_found_text));
        name_row(row, &site.label);
        return false;
      }
      // The format would read a coordinate of 5 or more as a code: the same site within the cell.
      if (std::fabs(coordinate) >= insfile::code_magnitude) {
        coordinate -= std::floor(coordinate);
        site.outside_cell = true;
      }
    }
    // A full site when the CIF gives no occupancy. With the order k of the site's symmetry the
    // writer makes the site's share of the general position.
    sites_.number(occupancy, site.occupancy, su);
    site.site_order = site_orders_.order_of(site.coordinates);
    if (!sites_.number(u_iso, site.displacements[0], su)) {
      float biso = 0.0f;
      if (sites_.number(b_iso, biso, su)) site.displacements[0] = biso / eight_pi_squared;
    }
    return true;
  }

  /// The calculation flag of the row read last says "dum" (in any case).
  bool is_dummy() {
    text::FixedText<8> flag;
    if (!sites_.text(calc_flag, flag)) return false;
    text::make_lower(flag);
    return flag.trimmed() == "dum";
  }

  /// After the message that abandons the block for a row: which row, and its CIF line. A row
  /// without a usable label is named by its place in the list. Nothing when the CIF has no labels.
  void name_row(int row, const text::FixedText<8>* label) {
    const int line = sites_.key_line();
    if (line == 0) return;
    const std::string name =
        label != nullptr ? std::string(label->trimmed()) : std::string(row_number_text) + std::to_string(row);
    messages_.write_record(std::string(row_text) + name + std::string(row_line_text) + std::to_string(line));
  }

  /// The type number from the site's type symbol, or else from its label.
  bool find_type(AtomSite& site) {
    text::FixedText<8> symbol;
    if (sites_.text(type_symbol, symbol)) {
      normalise_type_symbol(symbol);
      if (is_unacceptable_symbol(symbol.view())) {
        messages_.write_record(std::string(unacceptable_site_symbol_text) + std::string(symbol.view()));
        return false;
      }
      const int type = last_matching_type(types_, symbol);
      site.untyped = type == 0;
      if (type != 0) site.type = type;
      return true;
    }
    // Without a symbol the label names the element: C12 and H1A give C and H, Cl1 gives Cl. Old
    // archive labels such as H(1), O'2 and H_1 name a one-letter element as well.
    const text::FixedText<8>& label = site.label;
    const std::size_t letters = text::is_letter(label[1]) ? 2 : 1;
    const int type = last_matching_type(types_, text::FixedText<8>(label.view().substr(0, letters)));
    site.untyped = type == 0;
    site.type = type == 0 ? 1 : type;
    return true;
  }

  /// The six values of the current row: U names first, B names when the row gives no U at all;
  /// none when it gives neither.
  std::optional<Displacements> read_aniso_values() {
    Displacements values{};
    float su = 0.0f;
    bool any_u = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (aniso_.number(i, values[i], su)) any_u = true;
    }
    if (any_u) return values;
    bool any_b = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      float b = 0.0f;
      if (aniso_.number(first_b_column + i, b, su)) {
        values[i] = b / eight_pi_squared;
        any_b = true;
      }
    }
    if (any_b) return values;
    return std::nullopt;
  }

  platform::MessageSink& messages_;
  const ScatteringTypes& types_;
  const symmetry::SiteOrders site_orders_;
  AtomSites& atoms_;
  // Set up in this order, so that the site list's warnings come first.
  cifreader::ListReader sites_;
  cifreader::ListReader aniso_;
  LabelIndex by_label_;
};

}  // namespace

bool read_atom_sites(cifreader::CifReader& reader, platform::MessageSink& messages, const ScatteringTypes& types,
                     AtomSites& atoms, const symmetry::SiteSymmetry& symmetry) {
  atoms.clear();
  SiteReader sites(reader, messages, types, symmetry, atoms);
  if (!sites.read_sites()) return false;
  sites.index_labels();
  sites.read_aniso_rows();
  warn_about_atoms(atoms, messages);
  return true;
}

}  // namespace composition
