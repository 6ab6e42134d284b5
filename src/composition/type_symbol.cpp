// Element symbols of scattering types.
#include "composition/type_symbol.h"

#include <span>

#include "text/text_helpers.h"

namespace composition {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool is_unacceptable_symbol(std::string_view symbol8) {
  // Only the first two characters count; a shorter symbol is read as padded with blanks.
  const char first = text::upper_case(symbol8.size() > 0 ? symbol8[0] : ' ');
  const char second = text::upper_case(symbol8.size() > 1 ? symbol8[1] : ' ');
  return !is_capital(first) || (!is_capital(second) && second != ' ');
}

void normalise_type_symbol(text::FixedText<8>& symbol) {
  // Type symbols carry an ion's charge (O2-, Fe3+, Cl-); the scattering type is the element alone.
  // Only two characters are kept: the first as a capital, the second small, or blank when a letter
  // comes first and a non-letter second.
  const char first = symbol[0];
  const char second = symbol[1];
  symbol.blank();
  symbol[0] = text::upper_case(first);
  symbol[1] = text::is_letter(first) && !text::is_letter(second) ? ' ' : text::lower_case(second);
}

}  // namespace composition
