// Test helpers: a block's operator texts parsed into a fresh structure, as the conversion run does.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_console.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_parser.h"
#include "symmetry/operator_table.h"
#include "text/fixed_text.h"

namespace symmetry {

struct ParsedList {
  OperatorTable operators;
  bool accepted = true;
  std::string transcript;
};

/// Parses each text in its 66-character field into a fresh operator table, stopping at the first
/// text that is not accepted. Numbers are collected in `digits`, as a conversion run does.
inline ParsedList parse_list(const std::vector<std::string>& texts, DigitBuffer& digits) {
  ParsedList parsed;
  test_support::ScriptedConsole console;
  for (const std::string& text : texts) {
    text::FixedText<operator_text_length> field(text);
    parsed.accepted = parse_equiv_position(field, parsed.operators, digits, console);
    if (!parsed.accepted) break;
  }
  parsed.transcript = console.transcript();
  return parsed;
}

/// As above, with a digit buffer of its own.
inline ParsedList parse_list(const std::vector<std::string>& texts) {
  DigitBuffer digits;
  return parse_list(texts, digits);
}

/// The operators after the identity slot.
inline std::vector<SymmetryOperator> added_operators(const OperatorTable& operators) {
  std::vector<SymmetryOperator> added;
  for (std::size_t slot = 1; slot < operators.operator_count; ++slot) added.push_back(operators.slots[slot].op);
  return added;
}

}  // namespace symmetry
