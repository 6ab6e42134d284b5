// Exact conversions between binary floating point and fixed decimal notation, computed with
// whole numbers of any size, so that every standard library gives the same digits.
#pragma once

#include <charconv>

namespace text {

/// Writes `value` in fixed notation with `precision` decimals (6 when negative), its exact binary
/// value rounded to the nearest, ties to even: a minus sign when the sign bit is set, at least one
/// digit before the point, no point when `precision` is 0. The same text as
/// std::to_chars(first, last, value, std::chars_format::fixed, precision); `value` must be finite.
/// When the text does not fit in [first, last), returns {last, std::errc::value_too_large}.
std::to_chars_result fixed_to_chars(char* first, char* last, double value, int precision);

/// Reads the longest fixed-notation number at `first`: an optional minus sign, digits with at most
/// one point among them, at least one digit. The float nearest the decimal value, ties to even,
/// as std::from_chars(first, last, value, std::chars_format::fixed) reads it (the words for infinity
/// and not-a-number excepted). Without a number: {first, invalid_argument}. A value beyond the
/// largest float, or a nonzero one that rounds to zero: {after the number, result_out_of_range},
/// with `value` unchanged. Meant for the short texts of fields: the work grows with the square of
/// the length.
std::from_chars_result fixed_from_chars(const char* first, const char* last, float& value);

}  // namespace text
