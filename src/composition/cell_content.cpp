// A formula that counts the cell's atoms: its counts against the atom sites' content of each type.
#include "composition/cell_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace composition {

namespace {

/// How far a count may lie from Z times a whole number.
constexpr float whole_units_tolerance = 0.01f;
/// The part of the sites' content by which the formula's may differ from it.
constexpr float content_tolerance = 0.01f;

/// The count is Z times a whole number within the tolerance.
bool whole_units(float count, float z) {
  const float units = std::round(count / z);
  return std::fabs(count - z * units) <= whole_units_tolerance;
}

}  // namespace

bool formula_is_cell_content(const CellContentEvidence& evidence) {
  if (!evidence.unit_from_formula || evidence.formula_units <= 1 || evidence.atoms_cut || evidence.not_a_group) {
    return false;
  }
  const std::size_t types = evidence.formula_counts.size();
  if (types == 0 || types > ScatteringTypes::max_scattering_types) return false;
  const auto z = static_cast<float>(evidence.formula_units);
  for (const float count : evidence.formula_counts) {
    if (!whole_units(count, z)) return false;  // a NaN fails too
  }
  std::array<float, ScatteringTypes::max_scattering_types> content{};
  std::array<int, ScatteringTypes::max_scattering_types> atoms{};
  for (const SiteContent& site : evidence.sites) {
    if (site.type < 1 || static_cast<std::size_t>(site.type) > types || site.site_order < 1) continue;
    const auto k = static_cast<std::size_t>(site.type - 1);
    content[k] += site.occupancy * static_cast<float>(site.group_order) / static_cast<float>(site.site_order);
    ++atoms[k];
  }
  for (std::size_t k = 0; k < types; ++k) {
    if (atoms[k] == 0) return false;
    const float formula_content = z * evidence.formula_counts[k];
    const float sites_content = z * content[k];
    if (!(std::fabs(formula_content - sites_content) <= content_tolerance * sites_content)) return false;
  }
  return true;
}

bool settle_cell_content(const AtomSites& atoms, int formula_units, std::size_t group_order, bool not_a_group,
                         ScatteringTypes& types, platform::MessageSink& messages) {
  std::array<SiteContent, AtomSites::max_atoms> sites{};
  const std::span<const AtomSite> read = atoms.filled();
  for (std::size_t a = 0; a < read.size(); ++a) {
    sites[a] = {read[a].type, read[a].occupancy, read[a].site_order, group_order};
  }
  std::array<float, ScatteringTypes::max_scattering_types> counts{};
  const std::span<const ScatteringType> filled = types.filled();
  for (std::size_t k = 0; k < filled.size(); ++k) counts[k] = filled[k].formula_count;
  const CellContentEvidence evidence = {
      formula_units,
      types.contents_from_formula,
      std::span<const float>(counts).first(filled.size()),
      std::span<const SiteContent>(sites).first(read.size()),
      atoms.cut,
      not_a_group,
  };
  if (!formula_is_cell_content(evidence)) return false;
  for (std::size_t k = 0; k < filled.size(); ++k) types.types[k].cell_content = counts[k];
  messages.write_record(cell_content_formula_message);
  return true;
}

}  // namespace composition
