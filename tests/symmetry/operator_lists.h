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

/// An operator parser with the console it writes to, kept across lists as a conversion run keeps its parser.
struct ParserRun {
  test_support::ScriptedConsole console;
  OperatorParser parser{console};
};

/// Parses each text in its 66-character field into a fresh operator table, stopping at the first
/// text that is not accepted; the transcript is what this list wrote.
inline ParsedList parse_list(const std::vector<std::string>& texts, ParserRun& run) {
  ParsedList parsed;
  run.console.clear();
  for (const std::string& text : texts) {
    text::FixedText<operator_text_length> field(text);
    parsed.accepted = run.parser.parse(field, parsed.operators);
    if (!parsed.accepted) break;
  }
  parsed.transcript = run.console.transcript();
  return parsed;
}

/// As above, with a parser of its own.
inline ParsedList parse_list(const std::vector<std::string>& texts) {
  ParserRun run;
  return parse_list(texts, run);
}

/// The operators after the identity slot.
inline std::vector<SymmetryOperator> added_operators(const OperatorTable& operators) {
  std::vector<SymmetryOperator> added;
  for (std::size_t slot = 1; slot < operators.operator_count; ++slot) added.push_back(operators.slots[slot].op);
  return added;
}

}  // namespace symmetry
