// Reading a number from a fixed-width field of a text line, and the console diagnostic for one that
// does not convert.
#pragma once

#include <optional>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_card.h"

namespace symmetry {

/// The longest field the readers take: the whole of the longest line this program hands them.
inline constexpr int max_field_width = card_length;

/// The diagnostic's first line, around the field's position counted from the second character.
inline constexpr std::string_view unreadable_field_opening = " I can't read field starting at character";
inline constexpr std::string_view unreadable_field_closing = " in this  line:";

/// Characters `start` to `start` + `width` - 1 (1-based) of `line` read as a real: digits with at
/// most one decimal point, the digits alone being the whole value. Nothing for width 0, for a field
/// that does not convert, and for one that does not lie within the line.
std::optional<float> read_real_field(std::string_view line, int start, int width);

/// As read_real_field, for an integer field of digits only.
std::optional<int> read_integer_field(std::string_view line, int start, int width);

/// Writes the diagnostic for the field at `start` of `line` that did not convert: its position
/// counted from the second character, then characters 2 to 145 of the line (the first is its
/// control column) in lines of 72.
void report_unreadable_field(std::string_view line, int start, platform::MessageSink& messages);

}  // namespace symmetry
