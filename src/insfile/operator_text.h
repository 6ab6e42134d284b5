// The text of one symmetry-operator row, as it stands in a SYMM record.
#pragma once

#include <string>

namespace insfile {

/// Appends to `text` the row's translation as a fraction on twelfths (after adding 1 while it is
/// negative), then a signed term for each of x, y, z whose coefficient is not zero, with the
/// magnitude in one decimal when it is not 1: (-1, 0, 0 | 1/2) gives " 1/2 - X". Numerators of
/// 100 or more and magnitudes of 10 or more take as many columns as they need.
void format_operator_row(std::string& text, float cx, float cy, float cz, float t);

}  // namespace insfile
