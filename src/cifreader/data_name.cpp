// Data names compared case-insensitively, "." as "_": folded and cut to 32 characters.
#include "cifreader/data_name.h"

namespace cifreader {

text::FixedText<folded_text_length> folded_text(std::string_view text) {
  text::FixedText<folded_text_length> folded(text);
  fold_before_blank(folded.span());
  return folded;
}

name_field name_field_of(std::string_view name) {
  // The first 32 characters of folded_text(name), without the 80-character detour: the blank that
  // ends the fold, if any, is the same among the first 32 characters.
  name_field folded(name);
  fold_before_blank(folded.span());
  return folded;
}

name_field spelled_name_of(std::string_view name) {
  name_field spelled(name);
  lower_before_blank(spelled.span());
  return spelled;
}

}  // namespace cifreader
