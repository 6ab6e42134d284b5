// A console for tests: replies come from a list, output goes to a transcript.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace test_support {

class ScriptedConsole final : public platform::Console {
 public:
  explicit ScriptedConsole(std::vector<std::string> replies = {});
  void write_record(std::string_view record) override;
  /// The next reply; when none is left, ends the prompt's line and throws platform::InputEnded.
  std::string ask(std::string_view prompt_record) override;

  /// Everything written so far, exactly as stdout would show it.
  const std::string& transcript() const { return transcript_; }
  void clear() { transcript_.clear(); }

 private:
  std::deque<std::string> replies_;
  std::string transcript_;
};

}  // namespace test_support
