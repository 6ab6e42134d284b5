// Reading a number from a fixed-width field of a text line, with a console diagnostic on failure.
#pragma once

#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_card.h"

namespace symmetry {

/// The longest field the readers take: the whole of the longest line this program hands them.
inline constexpr int max_field_width = card_length;

/// The diagnostic's first line, around the field's position counted from the second character.
inline constexpr std::string_view unreadable_field_opening = " I can't read field starting at character";
inline constexpr std::string_view unreadable_field_closing = " in this  line:";

/// Reads characters `start` to `start` + `width` - 1 (1-based) of `line` as a real: digits with at
/// most one decimal point, the digits alone being the whole value. Width 0 leaves `value` alone and
/// says nothing; a field that does not convert leaves `value` alone and writes the diagnostic.
/// The first character of `line` is its control column; the diagnostic echoes characters 2 to 145.
void read_real_field(std::string_view line, int start, int width, float& value, platform::MessageSink& messages);

/// As read_real_field, for an integer field of digits only.
void read_integer_field(std::string_view line, int start, int width, int& value, platform::MessageSink& messages);

}  // namespace symmetry
