// The scripted console renders records and prompts as the real one does.
#include "support/scripted_console.h"

#include "platform/program_stop.h"

namespace test_support {

ScriptedConsole::ScriptedConsole(std::vector<std::string> replies) : replies_(replies.begin(), replies.end()) {}

void ScriptedConsole::write_record(std::string_view record) { transcript_ += platform::render_record(record); }

std::string ScriptedConsole::ask(std::string_view prompt_record) {
  transcript_ += platform::render_prompt(prompt_record);
  if (replies_.empty()) {
    transcript_ += '\n';
    throw platform::InputEnded{};
  }
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  return platform::strip_carriage_return(std::move(reply));
}

}  // namespace test_support
