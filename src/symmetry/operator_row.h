// Parsing one row of a symmetry operator: a linear expression in X, Y and Z with a translation.
#pragma once

#include <array>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_card.h"

namespace symmetry {

inline constexpr std::string_view wrong_delimiter_message = " Wrong equivalent position delimiter: ";

/// The digit buffer in which every number of a row is collected, from position 2 on (position 1
/// is the field readers' control column). One lives for the whole conversion run and is never
/// cleared, so a field reader's diagnostic shows the tail of earlier, longer numbers behind the
/// current one.
struct DigitBuffer {
  static constexpr int length = card_length;
  std::array<char, length> digits = [] {
    std::array<char, length> blanks;
    blanks.fill(' ');
    return blanks;
  }();

  std::string_view line() const { return std::string_view(digits.data(), digits.size()); }
};

/// Parses one row from `position` + 1 up to and including its delimiter into `row` (the
/// coefficients of x, y, z and the translation), leaving `position` on the delimiter, or beyond
/// 145 when the card ended (which counts as ";"). A delimiter other than "," or ";" is warned
/// about and ends the row like a comma. `empty` tells whether the row held only blanks.
/// Returns false when a nonzero numerator stands over a zero denominator; the row is then
/// malformed and `position` is left where the scan stopped.
bool parse_operator_row(const Card& card, int& position, std::array<float, 4>& row, bool& ended_by_semicolon,
                        bool& empty, DigitBuffer& digits, platform::MessageSink& messages);

}  // namespace symmetry
