// Element symbols of scattering types.
#include "composition/type_symbol.h"

#include <span>

#include "text/text_helpers.h"

namespace composition {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool is_unacceptable_symbol(std::string_view symbol8) {
  text::FixedText<8> copy(symbol8);
  text::make_upper(copy);
  return !is_capital(copy[0]) || (!is_capital(copy[1]) && copy[1] != ' ');
}

void normalise_type_symbol(text::FixedText<8>& symbol) {
  // Type symbols carry an ion's charge (O2-, Fe3+, Cl-); the scattering type is the element alone.
  if (text::is_letter(symbol[0])) {
    std::size_t i = 1;
    while (i < symbol.size() && text::is_letter(symbol[i])) ++i;
    for (; i < symbol.size(); ++i) symbol[i] = ' ';
  }
  text::make_upper(symbol);
  text::make_lower(symbol.span().subspan(1, 1));
  for (std::size_t i = 2; i < symbol.size(); ++i) symbol[i] = ' ';
}

}  // namespace composition
