// The operator parser's row: a small state machine over the card's characters, numbers collected in
// the parser's digit buffer.
#include "symmetry/operator_row.h"

#include <string>

#include "symmetry/operator_parser.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

constexpr std::string_view number_characters = "1234567890.";

enum class CharacterClass { sign, variable, fraction_bar, number, delimiter };

// The classes are tried in this order.
CharacterClass classify(char c) {
  if (c == '+' || c == '-') return CharacterClass::sign;
  if (c == 'X' || c == 'Y' || c == 'Z') return CharacterClass::variable;
  if (c == '/') return CharacterClass::fraction_bar;
  if (number_characters.find(c) != std::string_view::npos) return CharacterClass::number;
  return CharacterClass::delimiter;
}

// The state of the row being parsed.
struct RowScan {
  float sign = 1.0f;
  int numerator = 0;
  bool fresh_term = true;
  int collected = 0;

  void start_term() {
    sign = 1.0f;
    numerator = 0;
    fresh_term = true;
    collected = 0;
  }
  void set_sign(char c) { sign = c == '-' ? -1.0f : 1.0f; }
};

// The collected number, read as a real, scaled by the numerator; false for a nonzero numerator
// over a zero denominator.
bool scaled_number(const RowScan& scan, float number, float& result) {
  if (scan.numerator != 0) {
    if (number == 0.0f) return false;
    result = static_cast<float>(static_cast<int>(scan.sign) * scan.numerator) / number;
  } else {
    result = scan.sign * number;
  }
  return true;
}

}  // namespace

ParsedRow OperatorParser::parse_row(const Card& card, int& position) {
  ParsedRow parsed;
  std::array<float, 4>& row = parsed.row;
  const auto malformed = [&parsed] {
    parsed.well_formed = false;
    return parsed;
  };
  RowScan scan;
  scan.start_term();
  while (true) {
    ++position;
    const char c = position > card_last_scanned ? ';' : card_at(card, position);
    if (position <= card_last_scanned) {
      if (c == ' ') continue;
      parsed.empty = false;
    }
    switch (position > card_last_scanned ? CharacterClass::delimiter : classify(c)) {
      case CharacterClass::number:
        digits_.digits[static_cast<std::size_t>(DigitBuffer::first_digit - 1 + scan.collected++)] = c;
        scan.fresh_term = false;
        break;
      case CharacterClass::sign:
        if (scan.fresh_term) {
          scan.set_sign(c);
          scan.fresh_term = false;
        }
        if (scan.collected != 0) {
          // The number before the sign is a translation.
          if (!scaled_number(scan, collected_real(scan.collected), row[3])) return malformed();
          scan.set_sign(c);
        }
        scan.numerator = 0;
        scan.collected = 0;
        break;
      case CharacterClass::variable: {
        float coefficient = scan.sign;
        if (scan.collected != 0 && !scaled_number(scan, collected_real(scan.collected), coefficient)) {
          return malformed();
        }
        row[static_cast<std::size_t>(c - 'X')] = coefficient;
        scan.start_term();
        break;
      }
      case CharacterClass::fraction_bar:
        if (scan.collected == 0) {
          scan.numerator = 0;
        } else {
          collected_integer(scan.collected, scan.numerator);
        }
        scan.collected = 0;
        break;
      case CharacterClass::delimiter:
        if (c != ',' && c != ';') {
          std::string message(wrong_delimiter_message);
          message += c;  // appended: gcc 12 warns wrongly on string + char when inlined across units
          messages_.write_record(message);
        }
        parsed.ended_by_semicolon = c == ';';
        if (scan.numerator == 0 && scan.collected == 0) return parsed;
        parsed.well_formed = scaled_number(scan, collected_real(scan.collected), row[3]);
        return parsed;
    }
  }
}

}  // namespace symmetry
