// Fuzz harness: the equivalent-position parser, the lattice code with the SYMM records, and the
// formula parser, over arbitrary texts. Each line of the input is one text for both parsers, so
// that a single input can fill the operator table to its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "check.h"
#include "composition/formula.h"
#include "insfile/records.h"
#include "platform/console.h"
#include "support/record_capture.h"
#include "support/scripted_console.h"
#include "symmetry/lattice_type.h"
#include "symmetry/operator_parser.h"
#include "symmetry/operator_relations.h"
#include "symmetry/operator_table.h"
#include "text/fixed_text.h"

namespace {

bool parse_operator_line(std::string_view line, symmetry::OperatorTable& operators, symmetry::OperatorParser& parser) {
  // A buffer of exactly the line's length, so that any read or write past the field is caught.
  std::vector<char> text(line.begin(), line.end());
  const std::size_t before = operators.operator_count;
  const bool accepted = parser.parse(std::span<char>(text.data(), text.size()), operators);
  FUZZ_CHECK(operators.operator_count >= 1 && operators.operator_count <= symmetry::OperatorTable::max_operators);
  FUZZ_CHECK(!accepted || operators.operator_count >= before);
  return accepted;
}

void parse_formula_line(std::string_view line) {
  text::FixedText<80> formula(line);
  std::array<text::FixedText<8>, composition::max_formula_elements> symbols;
  std::array<float, composition::max_formula_elements> counts{};
  const composition::ParsedFormula parsed = composition::parse_formula(formula, symbols, counts);
  FUZZ_CHECK(parsed.result <= composition::FormulaResult::too_many_elements);
  FUZZ_CHECK(parsed.element_count <= composition::max_formula_elements);
  FUZZ_CHECK(parsed.result == composition::FormulaResult::parsed || parsed.element_count == 0);
  for (std::size_t k = 0; k < parsed.element_count; ++k) {
    const char first = symbols[k][0];
    FUZZ_CHECK(first >= 'A' && first <= 'Z');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  test_support::ScriptedConsole console;
  symmetry::OperatorTable operators;
  symmetry::OperatorParser parser(console);

  std::string_view first_line;
  for (std::size_t begin = 0, number = 0; begin <= input.size(); ++number) {
    std::size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(begin, end - begin);
    if (number == 0) first_line = line;
    parse_formula_line(line);
    // The run abandons a block whose list is refused; the rest of the lines then go to a fresh block.
    if (!parse_operator_line(line, operators, parser)) operators = symmetry::OperatorTable{};
    begin = end + 1;
  }

  // The symbol is the first line; the operators are whatever the lines made.
  const text::FixedText<symmetry::space_group_symbol_length> symbol(first_line);
  constexpr std::array<float, 6> cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
  const int code = symmetry::lattice_type(symbol.view(), cell, operators, console);
  FUZZ_CHECK(code >= -7 && code <= 7);
  if (code != 0 && operators.operator_count > 1) {
    test_support::RecordCapture records;
    for (const int lattice_code : {code, -code}) {
      const symmetry::SymmSlots slots = symmetry::written_slots(lattice_code, operators);
      for (std::size_t slot = 1; slot < operators.operator_count; ++slot) {
        if (slots[slot]) insfile::write_symm_record(records, operators.slots[slot].op);
      }
    }
  }
  return 0;
}
