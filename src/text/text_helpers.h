// Small routines on fixed-length texts; each works on the whole field it is given.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/console.h"

/// Position of the last non-blank character (1-based); 0 when blank throughout or empty.
int trimmed_length(std::string_view text);

/// Removes leading blanks, moving the text left and padding with blanks on the right.
void left_justify(std::span<char> text);

/// a-z become A-Z; every other character is left alone.
void make_upper(std::span<char> text);

/// A-Z become a-z; every other character is left alone.
void make_lower(std::span<char> text);

/// True when the character is a digit or a period.
inline bool is_digit_or_point(char c) { return (c >= '0' && c <= '9') || c == '.'; }

/// Writes the text whole as one console record (its first character is the line-spacing one).
void show_message(platform::Console& console, std::string_view text);

/// The length of the longest start of `text` of at most `limit` bytes that does not end inside a
/// UTF-8 character: a cut that would split one falls before its first byte. Bytes that form no
/// UTF-8 character are cut as single bytes.
std::size_t utf8_cut_length(std::string_view text, std::size_t limit);
