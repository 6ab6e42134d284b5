// Operator parser: a card per text, three rows per operator, the identity dropped.
#include "symmetry/operator_parser.h"

#include <cmath>
#include <optional>

#include "symmetry/field_reader.h"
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

}  // namespace

bool OperatorParser::parse_sequence(const Card& card, int start, OperatorTable& operators) {
  int position = start - 1;
  while (true) {
    SymmetryOperator op{};
    for (int r = 0; r < 3; ++r) {
      const ParsedRow parsed = parse_row(card, position);
      op[static_cast<std::size_t>(r)] = parsed.row;
      if (parsed.well_formed && parsed.empty) return true;  // an incomplete operator at the end is dropped
      const bool last_row = r == 2;
      if (!parsed.well_formed || parsed.ended_by_semicolon != last_row) {
        messages_.write_record(sequence_incorrect_message);
        keep_partial(op, operators);
        return false;
      }
    }
    if (!is_identity(op)) {
      if (operators.operator_count >= OperatorTable::max_operators) {
        messages_.write_record(too_many_operators_message);
        return false;
      }
      operators.slots[operators.operator_count++].op = op;
    }
    if (position >= card_last_scanned) return true;
  }
}

bool OperatorParser::parse(std::span<char> text, OperatorTable& table) {
  text::make_upper(text);
  const Card card = make_card(std::string_view(text.data(), text.size()));
  const CardItems items = split_card_items(card);
  if (items.count < 2) return true;  // nothing but blanks behind the keyword
  return parse_sequence(card, items.starts[1], table);
}

float OperatorParser::collected_real(int count) {
  if (count == 0) return 0.0f;
  if (const std::optional<float> value = read_real_field(digits_.line(), DigitBuffer::first_digit, count))
    return *value;
  report_unreadable_field(digits_.line(), DigitBuffer::first_digit, messages_);
  return 0.0f;
}

void OperatorParser::collected_integer(int count, int& value) {
  if (count == 0) return;
  if (const std::optional<int> read = read_integer_field(digits_.line(), DigitBuffer::first_digit, count)) {
    value = *read;
    return;
  }
  report_unreadable_field(digits_.line(), DigitBuffer::first_digit, messages_);
}

}  // namespace symmetry
