// The program's dialogue: the five questions on the console, the dictionary question and the CIF
// name, then one conversion.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "run/questions.h"

namespace run {

/// The questions as the console asks them: the prompt left open, the reply's first character.
class ConsoleQuestions final : public Questions {
 public:
  explicit ConsoleQuestions(platform::Console& console) : console_(console) {}
  bool check_dictionary() override;
  std::string cif_name() override;
  bool try_another_file() override;
  bool use_block(std::string_view block_name) override;
  bool overwrite() override;

 private:
  platform::Console& console_;
};

/// Runs the whole dialogue; returns when the program is to end.
void run_dialogue(platform::Console& console, platform::FileSystem& files);

/// The same with the questions and the messages apart.
void run_dialogue(Questions& questions, platform::MessageSink& messages, platform::FileSystem& files);

}  // namespace run
