// Element symbols of scattering types: their stored form and the check of their shape.
#pragma once

#include <string_view>

#include "text/fixed_text.h"

namespace composition {

/// True when the symbol has the wrong shape: ignoring case, its first character must be a letter
/// A to Z and its second a letter or a blank. Characters 3 to 8 are not looked at.
bool is_unacceptable_symbol(std::string_view symbol8);

/// Brings a type symbol to its stored form: when it begins with a letter, everything from its first
/// non-letter on becomes blank (an ion's charge: O2- gives O, Fe3+ gives Fe); then all capitals,
/// the second character small, characters 3 to 8 blank. A symbol beginning with anything else
/// keeps its characters, so the shape check still refuses it.
void normalise_type_symbol(text::FixedText<8>& symbol);

}  // namespace composition
