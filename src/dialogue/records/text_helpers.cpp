// Text routines on fixed-length fields.
#include "dialogue/records/text_helpers.h"

#include <algorithm>

// Edits and measures fixed-length character fields in place, treating only blanks as padding and
// only A to Z as letters; an all-blank field has length 0.
int trimmed_length(std::string_view text) {
  int n = static_cast<int>(text.size());
  while (n > 0 && text[static_cast<std::size_t>(n - 1)] == ' ') --n;
  return n;
}

void left_justify(std::span<char> text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  if (blanks == 0) return;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(blanks), text.end(), text.begin());
  // The shift leaves old characters at the end: "  AB" becomes "ABAB" after the copy, and blanking
  // the last two gives "AB  ".
  std::fill(text.end() - static_cast<std::ptrdiff_t>(blanks), text.end(), ' ');
}

void make_upper(std::span<char> text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

void make_lower(std::span<char> text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

void show_message(platform::Console& console, std::string_view text) { console.write_record(text); }
