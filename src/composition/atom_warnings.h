// The warnings about atoms whose record would not say what the CIF says.
#pragma once

#include <array>
#include <string>

#include "composition/atom_sites.h"
#include "platform/message_sink.h"

namespace composition {

/// What reading the sites found about each atom that its record does not show.
struct SiteNotes {
  /// The atom matched no scattering type.
  std::array<bool, AtomSites::max_atoms> untyped{};
  /// A coordinate was moved into the cell.
  std::array<bool, AtomSites::max_atoms> outside_cell{};
  /// The CIF's label (trailing blanks removed) of an atom whose label held a blank; empty otherwise.
  std::array<std::string, AtomSites::max_atoms> given_labels;
};

/// Each atom's warnings, atom after atom, in this order: the blank in its label, outside the cell,
/// a displacement value the format reads as a code, no scattering type, then at most one about
/// its name, naming the first earlier atom that the record shows under the same name.
void warn_about_atoms(const AtomSites& atoms, const SiteNotes& notes, platform::MessageSink& messages);

}  // namespace composition
