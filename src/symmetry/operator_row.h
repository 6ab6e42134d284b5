// One row of a symmetry operator, a linear expression in X, Y and Z with a translation, as parsed,
// and the digit buffer its numbers are collected in.
#pragma once

#include <array>
#include <string_view>

#include "symmetry/operator_card.h"

namespace symmetry {

inline constexpr std::string_view wrong_delimiter_message = " Wrong equivalent position delimiter: ";

/// The digit buffer in which every number of a row is collected, from position 2 on (position 1
/// is the field readers' control column). One lives for the whole conversion run and is never
/// cleared, so a field reader's diagnostic shows the tail of earlier, longer numbers behind the
/// current one.
struct DigitBuffer {
  static constexpr int length = card_length;
  /// The position of the first collected digit.
  static constexpr int first_digit = 2;
  std::array<char, length> digits = [] {
    std::array<char, length> blanks;
    blanks.fill(' ');
    return blanks;
  }();

  std::string_view line() const { return std::string_view(digits.data(), digits.size()); }
};

/// One row of an operator as OperatorParser::parse_row leaves it.
struct ParsedRow {
  /// The coefficients of x, y, z and the translation.
  std::array<float, 4> row = {0.0f, 0.0f, 0.0f, 0.0f};
  /// False when a nonzero numerator stands over a zero denominator: the row is malformed.
  bool well_formed = true;
  /// The row ended in ";" (or with the card), the operator's last row.
  bool ended_by_semicolon = false;
  /// The row held only blanks.
  bool empty = true;
};

}  // namespace symmetry
