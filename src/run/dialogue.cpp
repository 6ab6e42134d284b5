// The dialogue: dictionary question, CIF name with its completion and retry, one conversion.
#include "run/dialogue.h"

#include <optional>
#include <string>

#include "run/conversion_run.h"
#include "run/file_names.h"
#include "run/replies.h"

namespace run {

namespace {

// Puts the program's questions to the user and leads from the replies to at most one conversion.
// The dictionary question comes first, then names are asked for until one finds a file, a blank
// reply is given or another try is declined. The loop works through the Questions interface, and
// the same question object is handed on to the conversion for its block and overwrite questions.
constexpr std::string_view dictionary_question = " Enable CIF dictionary check ? Y/N [N] :";
constexpr std::string_view name_prompt = " Enter name of CIF (extension .CIF assumed) :";
constexpr std::string_view retry_question = " Try another file? Y/N [Y]:";
constexpr std::string_view offer_text = " Use the data in block ";
constexpr std::string_view offer_end_text = " ? Y/N [Y]:";
constexpr std::string_view overwrite_question = " Target .INS file already exists. Overwrite? Y/N [Y]:";
constexpr std::string_view not_found_start = " CIF file ";
constexpr std::string_view not_found_end = " does not exist";

/// The name to read: the completed name when such a file exists, else for a longer name without a
/// period its old form, eight characters and ".cif", when that one exists; nothing otherwise.
std::optional<std::string> name_to_read(const std::string& typed, const std::string& completed,
                                        platform::FileSystem& files) {
  // The full name wins over the shortened one: "longfilename" looks for "longfilename.cif", then
  // "longfile.cif". A name such as "quartz" has no second form.
  if (files.find_input(completed)) return completed;
  std::optional<std::string> old_form = old_cif_name(typed);
  if (old_form && files.find_input(*old_form)) return old_form;
  return std::nullopt;
}

}  // namespace

// An empty reply must count as no here, but as yes in the questions tested with answered_no.
bool ConsoleQuestions::check_dictionary() { return answered_yes(console_.ask(dictionary_question)); }

std::string ConsoleQuestions::cif_name() { return console_.ask(name_prompt); }

bool ConsoleQuestions::try_another_file() { return !answered_no(console_.ask(retry_question)); }

bool ConsoleQuestions::use_block(std::string_view block_name) {
  return !answered_no(console_.ask(std::string(offer_text) + std::string(block_name) + std::string(offer_end_text)));
}

bool ConsoleQuestions::overwrite() { return !answered_no(console_.ask(overwrite_question)); }

void run_dialogue(platform::Console& console, platform::FileSystem& files) {
  ConsoleQuestions questions(console);
  run_dialogue(questions, console, files);
}

void run_dialogue(Questions& questions, platform::MessageSink& messages, platform::FileSystem& files) {
  // Asked once, outside the loop, so the answer holds through every retry of the name.
  const bool dictionary_check_enabled = questions.check_dictionary();
  while (true) {
    const std::string typed = typed_cif_name(questions.cif_name());
    // Without this test a blank line would be completed to ".cif" and looked for.
    if (typed.empty()) return;
    const std::string completed = completed_cif_name(typed);
    if (const auto cif_name = name_to_read(typed, completed, files)) {
      convert_cif(*cif_name, dictionary_check_enabled, questions, messages, files);
      return;
    }
    // The completed name is shown even when the eight-character form was tried as well.
    messages.write_record(std::string(not_found_start) + completed + std::string(not_found_end));
    messages.write_record("");
    if (!questions.try_another_file()) return;
  }
}

}  // namespace run
