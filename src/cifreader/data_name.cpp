// Data names compared case-insensitively: folded to lower case and cut to 32 characters.
#include "cifreader/data_name.h"

FixedText<80> fold_name_(std::string_view text) {
  FixedText<80> folded(text);
  fold_before_blank(folded.span());
  return folded;
}

name_field folded_name_(std::string_view name) {
  // The first 32 characters of fold_name_(name), without the 80-character detour: the blank that
  // ends the fold, if any, is the same among the first 32 characters.
  name_field folded(name);
  fold_before_blank(folded.span());
  return folded;
}
