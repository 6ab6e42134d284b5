// Operator parser: a card per text, three rows per operator, the identity dropped.
#include "symmetry/operator_parser.h"

#include <cmath>

#include "symmetry/operator_card.h"
#include "symmetry/operator_row.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

constexpr float identity_tolerance = 1e-10f;

bool is_identity(const SymmetryOperator& op) {
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const float expected = c == r ? 1.0f : 0.0f;
      if (!(std::fabs(op[r][c] - expected) <= identity_tolerance)) return false;
    }
  }
  return true;
}

// Keeps an operator whose rows are out of sequence in the table, counted, as far as it was
// parsed, when there is room for it: the block is abandoned anyway.
void keep_partial(const SymmetryOperator& op, OperatorTable& operators) {
  if (operators.operator_count >= OperatorTable::max_operators) return;
  operators.slots[operators.operator_count++].op = op;
}

/// Parses operators from card position `start` to the end of the card; the result as parse_equiv_position's.
bool parse_operator_sequence(const Card& card, int start, OperatorTable& operators, DigitBuffer& digits,
                             platform::MessageSink& messages) {
  int position = start - 1;
  while (true) {
    SymmetryOperator op{};
    for (int r = 0; r < 3; ++r) {
      const ParsedRow parsed = parse_operator_row(card, position, digits, messages);
      op[static_cast<std::size_t>(r)] = parsed.row;
      if (parsed.well_formed && parsed.empty) return true;  // an incomplete operator at the end is dropped
      const bool last_row = r == 2;
      if (!parsed.well_formed || parsed.ended_by_semicolon != last_row) {
        messages.write_record(sequence_incorrect_message);
        keep_partial(op, operators);
        return false;
      }
    }
    if (!is_identity(op)) {
      if (operators.operator_count >= OperatorTable::max_operators) {
        messages.write_record(too_many_operators_message);
        return false;
      }
      operators.slots[operators.operator_count++].op = op;
    }
    if (position >= card_last_scanned) return true;
  }
}

}  // namespace

bool parse_equiv_position(std::span<char> text, OperatorTable& operators, DigitBuffer& digits,
                          platform::MessageSink& messages) {
  text::make_upper(text);
  const Card card = make_card(std::string_view(text.data(), text.size()));
  const CardItems items = split_card_items(card);
  if (items.count < 2) return true;  // nothing but blanks behind the keyword
  return parse_operator_sequence(card, items.starts[1], operators, digits, messages);
}

}  // namespace symmetry
