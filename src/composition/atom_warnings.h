// The warnings about atoms whose record would not say what the CIF says.
#pragma once

#include "composition/atom_sites.h"
#include "platform/message_sink.h"

namespace composition {

/// Each atom's warnings, atom after atom, in this order: the blank in its label, outside the cell,
/// a displacement value the format reads as a code, no scattering type, then at most one about
/// its name, naming the first earlier atom that the record shows under the same name.
void warn_about_atoms(const AtomSites& atoms, platform::MessageSink& messages);

}  // namespace composition
