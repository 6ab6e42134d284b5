// Field readers: digits with at most one point, converted where they stand in the line.
#include "symmetry/field_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "text/exact_decimal.h"
#include "text/fields.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

constexpr int echo_first = 2;  // the echo leaves out the control column
constexpr int echo_last = card_last_scanned;
constexpr int echo_line_length = 72;

// The field's characters; nothing when it does not lie within the line or is wider than a field may be.
std::optional<std::string_view> field_of(std::string_view line, int start, int width) {
  if (start < 1 || width > max_field_width || start - 1 + width > static_cast<int>(line.size())) return std::nullopt;
  return line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(width));
}

std::optional<float> convert_real(std::string_view field) {
  int points = 0;
  for (const char c : field) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  if (points > 1) return std::nullopt;
  // A leading zero makes a lone point, or a point at either end, a complete number.
  std::string text = "0";
  text += field;
  float value = 0.0f;
  const auto result = text::fixed_from_chars(text.data(), text.data() + text.size(), value);
  if (result.ptr != text.data() + text.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a REAL reads as zero; too large does not convert.
    const std::string_view whole = field.substr(0, field.find('.'));
    if (whole.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    return 0.0f;
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<int> convert_integer(std::string_view field) {
  if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> read_real_field(std::string_view line, int start, int width) {
  if (width == 0) return std::nullopt;
  const auto field = field_of(line, start, width);
  return field ? convert_real(*field) : std::nullopt;
}

std::optional<int> read_integer_field(std::string_view line, int start, int width) {
  if (width == 0) return std::nullopt;
  const auto field = field_of(line, start, width);
  return field ? convert_integer(*field) : std::nullopt;
}

void report_unreadable_field(std::string_view line, int start, platform::MessageSink& messages) {
  std::string heading(unreadable_field_opening);
  heading += text::integer_field(start - 1, 4);
  heading += unreadable_field_closing;
  messages.write_record(heading);
  std::string echo;
  for (int position = echo_first; position <= echo_last; ++position) {
    echo += position <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(position - 1)] : ' ';
  }
  for (std::size_t from = 0; from < echo.size(); from += echo_line_length) {
    std::string echo_line = " ";
    echo_line.append(echo, from, echo_line_length);
    messages.write_record(echo_line);
  }
}

}  // namespace symmetry
