// The atom sites of a block: what the atom section fills from the CIF and the writer writes as atom records.
#pragma once

#include <array>
#include <cstddef>

#include "text/fixed_text.h"

namespace composition {

/// U11 U22 U33 U23 U13 U12; an isotropic atom holds Uiso first and zeros.
using Displacements = std::array<float, 6>;

struct AtomSites {
  static constexpr std::size_t max_atoms = 300;
  /// Uiso of an atom the CIF gives none for.
  static constexpr Displacements default_displacements = {0.05f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

  std::size_t atom_count = 0;
  /// The list held more than max_atoms sites: the rest were not read.
  bool atoms_cut = false;
  /// Scattering-type number of each atom: its place in the SFAC record.
  std::array<int, max_atoms> atom_types{};
  std::array<std::array<float, 3>, max_atoms> atom_coordinates{};
  /// The occupancy code: 10 + atom_given_occupancies / atom_site_orders.
  std::array<float, max_atoms> atom_occupancies{};
  /// The occupancy the CIF gives, 1 when it gives none.
  std::array<float, max_atoms> atom_given_occupancies{};
  /// k, the order of the site's symmetry: the operations of the file's group that map the atom onto itself.
  std::array<int, max_atoms> atom_site_orders{};
  std::array<Displacements, max_atoms> atom_displacements = [] {
    std::array<Displacements, max_atoms> all;
    all.fill(default_displacements);
    return all;
  }();
  /// Capitals but for a second letter: C1, Cl1, H12A.
  std::array<text::FixedText<8>, max_atoms> atom_labels;
};

}  // namespace composition
