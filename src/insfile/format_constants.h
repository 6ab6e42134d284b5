// The two facts of the instruction format that the sections reading a block need: how much of a
// label a record shows, and where a parameter becomes a code. Constants only, so that a reading
// section knows them without the record layouts.
#pragma once

#include <cstddef>

namespace insfile {

/// Characters of an atom's label that its record shows.
inline constexpr std::size_t atom_label_width = 4;
/// An atom parameter of this magnitude or more is read as a code by the refinement, not as a value.
inline constexpr float code_magnitude = 5.0f;

}  // namespace insfile
