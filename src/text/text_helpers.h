// Small routines on fixed-length texts; each works on the whole field it is given.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace text {

/// Position of the last non-blank character (1-based); 0 when blank throughout or empty.
std::size_t trimmed_length(std::string_view text);

/// Removes leading blanks, moving the text left and padding with blanks on the right.
void left_justify(std::span<char> text);

/// True for A-Z and a-z only: the case change below knows no other letters.
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// The one case change of the program, ASCII only: A-Z become a-z; every other character is left alone.
constexpr char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// a-z become A-Z; every other character is left alone.
constexpr char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// upper_case on every character of the field.
constexpr void make_upper(std::span<char> text) {
  for (char& c : text) c = upper_case(c);
}

/// lower_case on every character of the field.
constexpr void make_lower(std::span<char> text) {
  for (char& c : text) c = lower_case(c);
}

/// True when the character is a digit or a period.
inline bool is_digit_or_point(char c) { return (c >= '0' && c <= '9') || c == '.'; }

/// The length of the longest start of `text` of at most `limit` bytes that does not end inside a
/// UTF-8 character: a cut that would split one falls before its first byte. Bytes that form no
/// UTF-8 character are cut as single bytes.
std::size_t utf8_cut_length(std::string_view text, std::size_t limit);

}  // namespace text
