// The dialogue: dictionary question, CIF name with its completion and retry, one conversion.
#include "run/dialogue.h"

#include <algorithm>
#include <optional>
#include <string>

#include "run/conversion_run.h"
#include "run/replies.h"
#include "text/text_helpers.h"

namespace run {

namespace {

constexpr std::string_view dictionary_question = " Enable CIF dictionary check ? Y/N [N] :";
constexpr std::string_view name_prompt = " Enter name of CIF (extension .CIF assumed) :";
constexpr std::string_view retry_question = " Try another file? Y/N [Y]:";
constexpr std::string_view not_found_start = " CIF file ";
constexpr std::string_view not_found_end = " does not exist";

/// Characters of a typed name that count; the rest of the line is dropped.
constexpr std::size_t typed_name_length = 255;
/// Characters an old-style name kept before ".cif".
constexpr std::size_t old_name_length = 8;

/// The typed line as a name: its first 255 characters in lower case, trailing blanks removed.
std::string typed_name(std::string line) {
  line.resize(std::min(line.size(), typed_name_length));
  line.resize(static_cast<std::size_t>(text::trimmed_length(line)));
  text::make_lower(line);
  return line;
}

bool has_period(std::string_view name) { return name.find('.') != std::string_view::npos; }

/// The typed name completed with ".cif" when it has no period.
std::string complete_name(const std::string& typed) { return has_period(typed) ? typed : typed + ".cif"; }

/// The name to read: the completed name when such a file exists, else for a longer name without a
/// period its old form, eight characters and ".cif", when that one exists; nothing otherwise.
std::optional<std::string> name_to_read(const std::string& typed, const std::string& completed,
                                        platform::FileSystem& files) {
  if (files.find_input(completed)) return completed;
  if (has_period(typed) || typed.size() <= old_name_length) return std::nullopt;
  std::string old_form = typed.substr(0, old_name_length) + ".cif";
  if (files.find_input(old_form)) return old_form;
  return std::nullopt;
}

}  // namespace

void run_dialogue(platform::Console& console, platform::FileSystem& files) {
  bool dictionary_check_enabled = false;
  if (answered_yes(console.ask(dictionary_question))) dictionary_check_enabled = true;

  while (true) {
    const std::string typed = typed_name(console.ask(name_prompt));
    if (typed.empty()) return;
    const std::string completed = complete_name(typed);
    if (const auto cif_name = name_to_read(typed, completed, files)) {
      convert_cif(*cif_name, dictionary_check_enabled, console, files);
      return;
    }
    console.write_record(std::string(not_found_start) + completed + std::string(not_found_end));
    console.write_record("");
    if (answered_no(console.ask(retry_question))) return;
  }
}

}  // namespace run
