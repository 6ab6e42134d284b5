// The fixed-column line builder: texts after one another, numbers right-aligned in their fields.
#include "text/record_line.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "text/fields.h"

namespace text {

RecordLine& RecordLine::text(std::string_view text) {
  const std::size_t kept = std::min(text.size(), capacity - size_);
  std::memcpy(chars_.data() + size_, text.data(), kept);
  size_ += kept;
  layout_end_ += text.size();
  return *this;
}

RecordLine& RecordLine::text_field(std::string_view text, std::size_t width) {
  if (size_ + width <= capacity) {
    size_ = static_cast<std::size_t>(put_text_field(chars_.data() + size_, text, width) - chars_.data());
  }
  layout_end_ += width;
  return *this;
}

void RecordLine::place_number(const char* chars, std::size_t length, std::size_t width) {
  const std::size_t field_start = layout_end_;
  layout_end_ += width;
  if (size_ == field_start && length < width && layout_end_ - size_ <= number_room &&
      layout_end_ - length + number_room <= capacity) {
    // The usual field: the record ends where its layout does, and the number is narrower than its
    // field, so it ends in the field's last column with a blank before it, whatever stands before.
    const std::size_t start = layout_end_ - length;
    std::memset(chars_.data() + size_, ' ', number_room);
    std::memcpy(chars_.data() + start, chars, number_room);
    size_ = layout_end_;
    return;
  }
  // Right-aligned in the field, never before its first column, and one blank at least after the
  // last character that is not a blank: the end of an earlier number, a text, or the keyword.
  std::size_t start = std::max(field_start, layout_end_ > length ? layout_end_ - length : 0);
  std::size_t text_end = size_;
  while (text_end > 0 && chars_[text_end - 1] == ' ') --text_end;
  if (text_end > 0) start = std::max(start, text_end + 1);
  if (start + length > capacity) return;  // beyond every layout: the record keeps what it has
  if (length <= number_room && start + number_room <= capacity && start <= size_ + number_room) {
    // The usual number: blanks up to it and its characters in blocks of a fixed size.
    if (start > size_) std::memset(chars_.data() + size_, ' ', number_room);
    std::memcpy(chars_.data() + start, chars, number_room);
  } else {
    if (start > size_) std::memset(chars_.data() + size_, ' ', start - size_);
    std::memcpy(chars_.data() + start, chars, length);
  }
  size_ = start + length;
}

RecordLine& RecordLine::decimal(float value, std::size_t width, int decimals) {
  static_assert(decimal_text_room >= number_room);
  char digits[decimal_text_room];
  std::size_t length = put_decimal_text(digits, value, decimals);
  if (length == 0) {  // not finite: no digits to write
    length = width;
    std::memset(digits, '*', length);
  }
  place_number(digits, length, width);
  return *this;
}

RecordLine& RecordLine::integer(long long value, std::size_t width) {
  char digits[number_room];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  place_number(digits, static_cast<std::size_t>(end - digits), width);
  return *this;
}

}  // namespace text
