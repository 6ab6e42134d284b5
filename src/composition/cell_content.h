// Whether a chemical formula gives the whole cell's content rather than one formula unit's.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "composition/atom_sites.h"
#include "composition/scattering_types.h"
#include "platform/message_sink.h"

namespace composition {

/// What one atom site written puts into the cell: occupancy * group_order / site_order atoms of
/// its type.
struct SiteContent {
  /// The scattering-type number written with the atom, 1 to the number of types; any other
  /// number (0 for an atom of no type) counts for no type.
  int type = 0;
  /// As the CIF gives it; 1 when it gives none.
  float occupancy = 1.0f;
  /// k, the order of the site symmetry (site_symmetry_order).
  int site_order = 1;
  /// N, the number of operations of the group formed for the site symmetry (SpaceGroup).
  std::size_t group_order = 1;
};

/// What the decision reads, all of one block.
struct CellContentEvidence {
  /// Z.
  int formula_units = 1;
  /// The types and UNIT came from the chemical formula, not from the _atom_type list.
  bool unit_from_formula = false;
  /// The formula's count of each scattering type, in type order, as read (before the factor Z).
  std::span<const float> formula_counts;
  /// Every atom site written, in any order.
  std::span<const SiteContent> sites;
  /// More than 300 sites: the rest were not read.
  bool atoms_cut = false;
  /// " Warning: the symmetry operators do not form a group" was written.
  bool not_a_group = false;
};

/// True when the formula gives the cell's content, not one formula unit's: UNIT came from the
/// formula, Z > 1, every count is Z times a whole number within 0.01, every type has atoms, and
/// for every type Z times its count equals Z times the content of its atom sites within 1 % of
/// the latter (the sum of occupancy * N / k over the sites written with the type). Never when
/// the atoms were cut at 300 or the operators do not form a group: the content is then unknown.
bool formula_is_cell_content(const CellContentEvidence& evidence);

/// Follows the atom records when formula_is_cell_content holds; UNIT then holds the counts as read.
inline constexpr std::string_view cell_content_formula_message =
    " Warning: the formula is the cell's content, not one formula unit's; UNIT not multiplied by Z";

/// The check after the atoms and their warnings: when the formula gives the cell's content (each
/// site of `atoms` with its given occupancy and site order, in a group of `group_order` operations),
/// UNIT's contents in `types` become the formula's counts as read, without Z, and
/// cell_content_formula_message is written. True when it did; otherwise nothing changes.
bool settle_cell_content(const AtomSites& atoms, int formula_units, std::size_t group_order, bool not_a_group,
                         ScatteringTypes& types, platform::MessageSink& messages);

}  // namespace composition
