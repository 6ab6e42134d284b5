// The chemical-formula parser: the distinct elements of a one-line formula with their counts.
#pragma once

#include <cstddef>
#include <span>

#include "text/fixed_text.h"

namespace composition {

/// What parse_formula made of a formula: `parsed`, or why it failed.
enum class FormulaResult {
  parsed,
  syntax_error,         // number or symbol in the wrong place, empty brackets
  illegal_character,    // not a letter, digit, blank, bracket or point
  unknown_element,      // not in element_table, or three letters in a row
  unbalanced_brackets,  // or nested deeper than 24 levels
  second_point,         // two points in one number
  too_many_elements,    // more than 30 distinct elements
};

/// The result of parse_formula and, when parsed, the number of distinct elements (0 to 30).
struct ParsedFormula {
  FormulaResult result = FormulaResult::parsed;
  std::size_t element_count = 0;
};

/// Most distinct elements one formula may hold.
inline constexpr std::size_t max_formula_elements = 30;

/// Parses the formula (a blank-padded text, rewritten in place to its compacted form) into its
/// distinct elements: C, H, O, N, S, P first, then the others in element_table order, each symbol
/// written capital-small and blank-padded with its summed count per formula unit. On failure
/// neither symbols nor counts are written.
ParsedFormula parse_formula(std::span<char> formula, std::span<text::FixedText<8>> symbols,
                            std::span<float> formula_counts);

}  // namespace composition
