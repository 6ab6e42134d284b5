// The element symbols the formula parser knows, held in character-code order for binary search.
#pragma once

#include <array>
#include <string_view>

namespace composition {

/// Two upper-case characters per element, a one-letter symbol followed by a blank. The entries
/// ascend by character code (a blank sorts before every letter, so "B " precedes "BA"); D and T
/// stand for the hydrogen isotopes, KU and LW are the old names the table has always carried.
inline constexpr std::array<std::string_view, 106> element_table = {
    "AC", "AG", "AL", "AM", "AR", "AS", "AT", "AU", "B ", "BA", "BE", "BI", "BK", "BR", "C ", "CA", "CD", "CE",
    "CF", "CL", "CM", "CO", "CR", "CS", "CU", "D ", "DY", "ER", "ES", "EU", "F ", "FE", "FM", "FR", "GA", "GD",
    "GE", "H ", "HE", "HF", "HG", "HO", "I ", "IN", "IR", "K ", "KR", "KU", "LA", "LI", "LU", "LW", "MD", "MG",
    "MN", "MO", "N ", "NA", "NB", "ND", "NE", "NI", "NO", "NP", "O ", "OS", "P ", "PA", "PB", "PD", "PM", "PO",
    "PR", "PT", "PU", "RA", "RB", "RE", "RH", "RN", "RU", "S ", "SB", "SC", "SE", "SI", "SM", "SN", "SR", "T ",
    "TA", "TB", "TC", "TE", "TH", "TI", "TL", "TM", "U ", "V ", "W ", "XE", "Y ", "YB", "ZN", "ZR",
};

/// 0-based index of the two-character upper-case symbol in element_table; -1 when it is none.
constexpr int find_element(std::string_view symbol) {
  int low = 0;
  int high = static_cast<int>(element_table.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = symbol.compare(element_table[static_cast<std::size_t>(middle)]);
    if (order == 0) return middle;
    if (order < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return -1;
}

}  // namespace composition
