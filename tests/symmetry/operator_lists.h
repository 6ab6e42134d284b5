// Test helpers: a block's operator texts parsed into a fresh structure, as the conversion run does.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/fixed_text.h"
#include "dialogue/structure_data.h"
#include "platform/console.h"
#include "symmetry/operator_parser.h"

struct ParsedList {
  std::unique_ptr<structure_data> data = std::make_unique<structure_data>();
  int status = 0;
  std::string transcript;
};

/// Parses each text in its 66-character field into a freshly initialised structure, stopping at
/// the first text whose status is 1.
inline ParsedList parse_list(const std::vector<std::string>& texts) {
  ParsedList parsed;
  initialise_structure_data(*parsed.data);
  platform::ScriptedConsole console;
  for (const std::string& text : texts) {
    FixedText<66> field(text);
    parsed.status = parse_equiv_position(field, *parsed.data, console);
    if (parsed.status != 0) break;
  }
  parsed.transcript = console.transcript();
  return parsed;
}

/// The operators after the identity slot.
inline std::vector<SymmetryOperator> added_operators(const structure_data& data) {
  return std::vector<SymmetryOperator>(data.operator_table.begin() + 1,
                                       data.operator_table.begin() + data.operator_count);
}
