// One line laid out in fixed columns, built in place: the records of the instruction file and the
// console's listings that follow their layout.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace text {

/// One record built in place, with no allocation. Texts follow what stands before them; a number
/// ends in the last column of its field. One wider than its field starts in the field's first
/// column, and one that would touch the text before it starts one column after that text: both
/// in full, and the record grows. Numbers after it keep their columns while they still have a
/// blank before them.
class RecordLine {
 public:
  /// The widest record, UNIT of 30 types in the real form with every count as wide as a float
  /// can make it, stays within this.
  static constexpr std::size_t capacity = 1536;

  /// The characters after the record's end are never read, so a new record leaves them as they are.
  RecordLine() {}  // NOLINT(modernize-use-equals-default): "= default" would clear them in RecordLine()

  std::string_view view() const { return std::string_view(chars_.data(), size_); }
  operator std::string_view() const { return view(); }  // NOLINT: a record is written as its text

  RecordLine& text(std::string_view text);
  RecordLine& text_field(std::string_view text, std::size_t width);
  RecordLine& decimal(float value, std::size_t width, int decimals);
  RecordLine& integer(long long value, std::size_t width);

 private:
  /// Room of the buffers that numbers are made in: a number shorter than that is placed by copying
  /// this many characters, the ones after it landing beyond the record's end.
  static constexpr std::size_t number_room = 32;

  /// Places a number of `length` characters, held in `number_room` characters at least, in the next
  /// field of `width` columns.
  void place_number(const char* chars, std::size_t length, std::size_t width);

  std::array<char, capacity> chars_;
  std::size_t size_ = 0;
  std::size_t layout_end_ = 0;  // where the fields written so far end in the record's own layout
};

}  // namespace text
