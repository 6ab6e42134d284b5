// The table of item names: today's names first, each item's other names after the last of its
// names read today, no two names of a lookup that the reader takes for one.
#include "cifreader/item_names.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cifreader {
namespace {

std::vector<std::string> texts_of(std::span<const DataName> names) {
  std::vector<std::string> texts;
  for (const DataName& name : names) texts.emplace_back(name.text());
  return texts;
}

TEST(ItemNames, TodaysNamesComeFirstAndEachItemsNewNamesAfterItsLast) {
  // The full Hermann-Mauguin symbol, of which the first name is an alias, before any Hall symbol.
  EXPECT_EQ(texts_of(item_names::symmetry_space_group_name_h_m),
            (std::vector<std::string>{"_symmetry_space_group_name_H-M", "_space_group.name_H-M_full",
                                      "_symmetry_space_group_name_Hall", "_space_group_name_H-M_alt",
                                      "_space_group_name_Hall"}));
  EXPECT_EQ(texts_of(item_names::diffrn_radiation_wavelength),
            (std::vector<std::string>{"_diffrn_radiation_wavelength", "_diffrn_radiation_wavelength_value",
                                      "_diffrn_radiation_wavelength.wavelength"}));
  EXPECT_EQ(
      texts_of(item_names::atom_site_aniso_u_11),
      (std::vector<std::string>{"_atom_site_aniso_U_11", "_atom_site.aniso_U[1][1]", "_atom_site_anisotrop.U[1][1]"}));
  EXPECT_EQ(texts_of(item_names::cell_length_a), (std::vector<std::string>{"_cell_length_a"}));
}

TEST(ItemNames, NoTwoNamesOfALookupFoldAlike) {
  const std::vector<std::span<const DataName>> lookups = {
      item_names::symmetry_space_group_name_h_m,
      item_names::diffrn_radiation_wavelength,
      item_names::symmetry_equiv_pos_as_xyz,
      item_names::chemical_formula_sum,
      item_names::atom_site_label,
      item_names::atom_site_aniso_label,
      item_names::atom_site_aniso_u_12,
      item_names::atom_site_aniso_b_23,
  };
  for (const auto& names : lookups) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i].text()[0], '_');
      for (std::size_t j = i + 1; j < names.size(); ++j) {
        EXPECT_FALSE(spells_alike(names[i].text(), names[j].text())) << names[i].text() << " " << names[j].text();
      }
    }
  }
}

}  // namespace
}  // namespace cifreader
