// File-name rules: completion, the old eight-character form, the instruction file's name.
#include "run/file_names.h"

#include <algorithm>

#include "text/text_helpers.h"

namespace run {

namespace {

bool has_period(std::string_view name) { return name.find('.') != std::string_view::npos; }

}  // namespace

std::string typed_cif_name(std::string line) {
  line.resize(std::min(line.size(), typed_name_length));
  line.resize(text::trimmed_length(line));
  text::make_lower(line);
  return line;
}

std::string completed_cif_name(const std::string& typed) { return has_period(typed) ? typed : typed + ".cif"; }

std::optional<std::string> old_cif_name(const std::string& typed) {
  if (has_period(typed) || typed.size() <= old_name_length) return std::nullopt;
  return typed.substr(0, old_name_length) + ".cif";
}

std::string shown_cif_name(std::string_view cif_name) {
  // A short name keeps the 12-character field of the old file names; a longer one is shown whole.
  return cif_name.size() <= file_name_length ? std::string(text::FixedText<file_name_length>(cif_name).view())
                                             : std::string(cif_name);
}

text::FixedText<file_name_length> instruction_file_name(std::string_view block_name) {
  const std::string_view name = block_name.substr(0, text::trimmed_length(block_name));
  return text::FixedText<file_name_length>(std::string(name.substr(0, text::utf8_cut_length(name, old_name_length))) +
                                           ".ins");
}

bool is_refused_file_name(std::string_view name) {
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 32 || code == 127) return true;
  }
  return false;
}

}  // namespace run
