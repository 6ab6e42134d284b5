// The atom sites of a block: what the atom section fills from the CIF and the writer writes as atom records.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "text/fixed_text.h"

namespace composition {

/// U11 U22 U33 U23 U13 U12; an isotropic atom holds Uiso first and zeros.
using Displacements = std::array<float, 6>;

/// One atom site as read, with what its warnings need to know about the reading.
struct AtomSite {
  /// Uiso of an atom the CIF gives none for.
  static constexpr Displacements default_displacements = {0.05f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  /// A label value is kept up to this many characters for its warning.
  static constexpr std::size_t given_label_length = 80;

  /// Capitals but for a second letter: C1, Cl1, H12A.
  text::FixedText<8> label;
  /// Scattering-type number: its place in the SFAC record.
  int type = 0;
  std::array<float, 3> coordinates{};
  /// The occupancy the CIF gives, 1 when it gives none.
  float occupancy = 1.0f;
  /// k, the order of the site's symmetry: the operations of the file's group that map the atom onto itself.
  int site_order = 1;
  Displacements displacements = default_displacements;

  /// The atom matched no scattering type.
  bool untyped = false;
  /// A coordinate was moved into the cell.
  bool outside_cell = false;
  /// The CIF's label held a blank: `given_label` holds it as given, for its warning.
  bool label_had_blank = false;
  text::FixedText<given_label_length> given_label;
};

/// The sites of a block in list order. Only the first `count` entries are the block's: each is set
/// whole when it is read, so the table is never cleared as a whole.
struct AtomSites {
  static constexpr std::size_t max_atoms = 300;
  static constexpr Displacements default_displacements = AtomSite::default_displacements;

  std::size_t count = 0;
  /// The list held more than max_atoms sites: the rest were not read.
  bool cut = false;
  std::array<AtomSite, max_atoms> sites;

  /// The block's sites.
  std::span<const AtomSite> filled() const { return std::span(sites).first(count); }
  /// Empties the list for a new block (the entries stay until they are overwritten).
  void clear() {
    count = 0;
    cut = false;
  }
};

}  // namespace composition
