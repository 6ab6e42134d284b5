// The dialogue: dictionary question, CIF name with its completion and retry, one conversion.
#include "dialogue/run/dialogue.h"

#include <string>

#include "dialogue/records/fixed_text.h"
#include "dialogue/records/text_helpers.h"
#include "dialogue/run/conversion_run.h"
#include "dialogue/run/replies.h"

namespace {

// Asks once about the dictionary check, then repeats the file name question until a file is found
// and converted, the name is left blank, or the retry is declined. A typed name is lower-cased,
// then completed, and only then looked up. At most one conversion is run per call.
constexpr std::string_view dictionary_question = " Enable CIF dictionary check ? Y/N [N] :";
constexpr std::string_view name_prompt = " Enter name of CIF (extension .CIF assumed) :";
constexpr std::string_view retry_question = " Try another file? Y/N [Y]:";
constexpr std::string_view not_found_start = " CIF file ";
constexpr std::string_view not_found_end = " does not exist";

/// The typed name completed with ".cif" when it has no period; only eight characters survive then.
FixedText<file_name_length> complete_name(FixedText<file_name_length> typed) {
  // A period anywhere keeps the name as typed; without one, "structure12" is cut to eight
  // characters and becomes "structur.cif".
  if (typed.view().find('.') != std::string_view::npos) return typed;
  const auto n = static_cast<std::size_t>(std::min(trimmed_length(typed), 8));
  return FixedText<file_name_length>(std::string(typed.view().substr(0, n)) + ".cif");
}

}  // namespace

void run_dialogue(platform::Console& console, platform::FileSystem& files) {
  bool dictionary_check_enabled = false;
  if (answered_yes(console.ask(dictionary_question))) dictionary_check_enabled = true;

  while (true) {
    FixedText<file_name_length> typed(console.ask(name_prompt));
    // A blank name ends the dialogue here, before completion could turn it into a bare ".cif".
    if (trimmed_length(typed) == 0) return;
    make_lower(typed);
    const FixedText<file_name_length> cif_name = complete_name(typed);
    if (files.find_input(cif_name.trimmed())) {
      convert_cif(cif_name.view(), dictionary_check_enabled, console, files);
      return;
    }
    show_message(console, std::string(not_found_start) + std::string(cif_name.trimmed()) + std::string(not_found_end));
    console.write_record("");
    // Only a reply that answered_no accepts stops the loop; anything else asks for a name again.
    if (answered_no(console.ask(retry_question))) return;
  }
}
