// The chemical-formula parser: the distinct elements of a one-line formula with their counts.
#pragma once

#include <span>

#include "text/fixed_text.h"

/// Negative results of parse_formula.
inline constexpr int formula_syntax_error = -1;         // number or symbol in the wrong place, empty brackets
inline constexpr int formula_illegal_character = -2;    // not a letter, digit, blank, bracket or point
inline constexpr int formula_unknown_element = -3;      // not in element_table, or three letters in a row
inline constexpr int formula_unbalanced_brackets = -4;  // or nested deeper than 24 levels
inline constexpr int formula_second_point = -5;         // two points in one number
inline constexpr int formula_too_many_elements = -6;    // more than 30 distinct elements

/// Most distinct elements one formula may hold.
inline constexpr int max_formula_elements = 30;

/// Parses the formula (a blank-padded text, rewritten in place to its compacted form) into its
/// distinct elements: C, H, O, N, S, P first, then the others in element_table order, each symbol
/// written capital-small and blank-padded with its summed count per formula unit. Returns the number
/// of elements (0 to 30) or a negative code above; on failure neither symbols nor counts are written.
int parse_formula(std::span<char> formula, std::span<FixedText<8>> symbols, std::span<float> formula_counts);
