// Fixed-length, blank-padded text fields: the data model of the whole program.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "text/text_helpers.h"

namespace text {

/// A text field of exactly N characters. Assigning cuts longer texts and pads shorter ones
/// with blanks, so the whole declared length of the field is always defined.
template <std::size_t N>
class FixedText {
 public:
  constexpr FixedText() { chars_.fill(' '); }
  constexpr FixedText(std::string_view text) { assign(text); }  // NOLINT: a field is made from any text

  constexpr void assign(std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    std::copy_n(text.data(), n, chars_.begin());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
  }
  constexpr void blank() { chars_.fill(' '); }

  static constexpr std::size_t size() { return N; }
  constexpr char* data() { return chars_.data(); }
  constexpr const char* data() const { return chars_.data(); }
  /// Character at 0-based position i.
  constexpr char& operator[](std::size_t i) { return chars_[i]; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }

  /// The whole field, trailing blanks included.
  constexpr std::string_view view() const { return std::string_view(chars_.data(), N); }
  /// The field without its trailing blanks.
  std::string_view trimmed() const { return std::string_view(chars_.data(), trimmed_length(view())); }

  constexpr std::span<char> span() { return chars_; }
  constexpr std::span<const char> span() const { return chars_; }
  operator std::span<char>() { return chars_; }              // NOLINT
  operator std::span<const char>() const { return chars_; }  // NOLINT
  operator std::string_view() const { return view(); }       // NOLINT

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }

 private:
  std::array<char, N> chars_{};
};

/// Copies `text` into `field`, cut or blank-padded to the field's whole length.
inline void assign_field(std::span<char> field, std::string_view text) {
  const std::size_t n = std::min(field.size(), text.size());
  std::copy_n(text.data(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

}  // namespace text
