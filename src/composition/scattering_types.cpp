// Scattering types and unit-cell contents: the atom-type list first, the chemical formula otherwise.
#include "composition/scattering_types.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cifreader/item_names.h"
#include "cifreader/list_reader.h"
#include "cifreader/source_text.h"
#include "composition/formula.h"
#include "composition/type_symbol.h"
#include "text/fields.h"
#include "text/fixed_text.h"
#include "text/record_line.h"
#include "text/text_helpers.h"

namespace composition {

namespace {

namespace names = cifreader::item_names;

/// The atom-type list: its one column beside the symbols.
constexpr std::array<cifreader::ItemNames, 1> type_columns = {names::atom_type_number_in_cell};
constexpr std::size_t number_in_cell_column = 0;

constexpr std::string_view unacceptable_symbol_text = " Unacceptable atomic symbol ";
constexpr std::string_view no_formula_text = " No chemical formula information found";
constexpr std::string_view formula_too_long_text = " Chemical formula string too long. One line only";
constexpr std::string_view formula_listing_text = " Chemical formula::";
constexpr std::array<std::string_view, 2> syntax_hint_texts = {" :: Blanks must separate element fields,",
                                                               " :: no blanks between element and index, eg P (C H3)3"};

/// Message of each parse failure, in the order of FormulaResult from syntax_error on; shown in a
/// 27-character field.
constexpr std::array<std::string_view, 6> formula_failure_texts = {
    " Syntax error in formula:", " Illegal special symbol in", " Unrecognised element in",
    " Brackets not matched in",  " Conversion error in",       " Too many different atoms",
};
constexpr std::size_t failure_field_width = 27;
constexpr std::size_t formula_field_width = 80;
constexpr std::string_view too_many_types_text =
    formula_failure_texts[static_cast<std::size_t>(FormulaResult::too_many_elements) - 1];
static_assert(formula_failure_texts.size() == static_cast<std::size_t>(FormulaResult::too_many_elements));

constexpr int listing_entries_per_line = 24;

enum class TypeListOutcome { collected, absent, abandoned };

/// Reads the _atom_type loop packet by packet. Absent as soon as a packet lacks its symbol or its
/// number in cell (a number that stands apart from the symbols counts as none): the formula is then
/// used instead and what was collected is dropped.
TypeListOutcome read_type_list(cifreader::ListReader& list, platform::MessageSink& messages, ScatteringTypes& types) {
  while (true) {
    text::FixedText<8> symbol;
    if (!list.next_row(symbol)) return TypeListOutcome::absent;
    float number_in_cell = 0.0f;
    float su = 0.0f;
    if (!list.number(number_in_cell_column, number_in_cell, su)) return TypeListOutcome::absent;
    if (types.count == ScatteringTypes::max_scattering_types) {
      // SFAC and UNIT hold 30 types, as the formula holds 30 elements.
      messages.write_record(too_many_types_text);
      return TypeListOutcome::abandoned;
    }
    ScatteringType& type = types.types[types.count++];
    normalise_type_symbol(symbol);
    if (is_unacceptable_symbol(symbol.view())) {
      messages.write_record(std::string(unacceptable_symbol_text) + std::string(symbol.view()));
      return TypeListOutcome::abandoned;
    }
    type = {symbol, number_in_cell, 0.0f};
    if (!list.more()) return TypeListOutcome::collected;
  }
}

void show_formula_listing(platform::MessageSink& messages, std::span<const ScatteringType> types) {
  messages.write_record(formula_listing_text);
  // Laid out as a record is: a count that fills its field still has a blank before it.
  text::RecordLine line;
  for (std::size_t k = 0; k < types.size(); ++k) {
    line.text(" ").text(types[k].symbol.view().substr(0, 2)).decimal(types[k].formula_count, 6, 2).text(": ");
    if ((k + 1) % listing_entries_per_line == 0 || k + 1 == types.size()) {
      messages.write_record(line.view());
      line = text::RecordLine();
    }
  }
}

/// The formula text as a line of the file holds it, in full.
using FormulaText = text::FixedText<static_cast<std::size_t>(cifreader::record_width)>;

void show_formula_failure(platform::MessageSink& messages, FormulaResult code, const FormulaText& formula) {
  messages.write_record(" ");
  const std::string_view text = formula_failure_texts[static_cast<std::size_t>(code) - 1];
  // The formula in a field of 80 characters, or in full when it is longer.
  const std::string_view shown = formula.view().substr(0, std::max(formula_field_width, formula.trimmed().size()));
  messages.write_record(text::text_field(text, failure_field_width) + std::string(shown));
  if (code == FormulaResult::syntax_error) {
    for (const std::string_view hint : syntax_hint_texts) messages.write_record(hint);
  }
}

/// The types from the first formula item that has a value, its counts times Z.
bool read_formula(cifreader::CifReader& reader, platform::MessageSink& messages, int formula_units,
                  ScatteringTypes& types) {
  FormulaText formula;
  // An empty or all-blank text is no formula: the next name is tried. A text field whose first
  // line is blank is a formula on more lines than one, reported below.
  const bool found = cifreader::text_of(reader, names::chemical_formula_sum, formula,
                                        [&] { return !formula.trimmed().empty() || reader.text_more(); });
  if (!found) {
    messages.write_record(no_formula_text);
    return false;
  }
  if (reader.text_more()) {
    messages.write_record(formula_too_long_text);
    return false;
  }
  static_assert(max_formula_elements == ScatteringTypes::max_scattering_types);
  std::array<text::FixedText<8>, max_formula_elements> symbols;
  std::array<float, max_formula_elements> counts{};
  const ParsedFormula parsed = parse_formula(formula, symbols, counts);
  if (parsed.result != FormulaResult::parsed) {
    show_formula_failure(messages, parsed.result, formula);
    return false;
  }
  types.count = parsed.element_count;
  for (std::size_t k = 0; k < types.count; ++k) {
    types.types[k] = {symbols[k], static_cast<float>(formula_units) * counts[k], counts[k]};
  }
  if (types.count > 0) show_formula_listing(messages, types.filled());
  types.contents_from_formula = true;
  return true;
}

}  // namespace

bool read_scattering_types(cifreader::CifReader& reader, platform::MessageSink& messages, int formula_units,
                           ScatteringTypes& types) {
  types.clear();
  cifreader::ListReader list(reader, messages, names::atom_type_symbol, type_columns);
  const TypeListOutcome outcome = read_type_list(list, messages, types);
  if (outcome == TypeListOutcome::abandoned) return false;
  if (outcome == TypeListOutcome::absent) {
    types.count = 0;
    if (!read_formula(reader, messages, formula_units, types)) return false;
  }
  return true;
}

}  // namespace composition
