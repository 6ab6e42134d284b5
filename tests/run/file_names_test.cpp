// The file-name rules: the typed name, its completion and old form, the instruction file's name.
#include "run/file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files.h"

namespace run {

namespace {

TEST(FileNames, TypedNamesCompletedAndTheirOldForm) {
  struct Case {
    std::string line;
    std::string typed;
    std::string completed;
    std::optional<std::string> old_form;
  };
  const Case cases[] = {
      {"Example", "example", "example.cif", std::nullopt},
      {"ACETAM.CIF   ", "acetam.cif", "acetam.cif", std::nullopt},
      {"structure_final", "structure_final", "structure_final.cif", "structur.cif"},
      {"eightchr", "eightchr", "eightchr.cif", std::nullopt},  // eight characters are their own old form
      {"ninechars", "ninechars", "ninechars.cif", "ninechar.cif"},
      {"my data", "my data", "my data.cif", std::nullopt},  // blanks inside are kept
      {"long name.x", "long name.x", "long name.x", std::nullopt},
      {"   ", "", ".cif", std::nullopt},
      {std::string(300, 'a'), std::string(255, 'a'), std::string(255, 'a') + ".cif", "aaaaaaaa.cif"},
      {std::string(254, 'b') + " c", std::string(254, 'b'), std::string(254, 'b') + ".cif", "bbbbbbbb.cif"},
  };
  for (const Case& c : cases) {
    const std::string typed = typed_cif_name(c.line);
    EXPECT_EQ(typed, c.typed) << c.line;
    EXPECT_EQ(completed_cif_name(typed), c.completed) << c.line;
    EXPECT_EQ(old_cif_name(typed), c.old_form) << c.line;
  }
}

TEST(FileNames, ShownInTwelveColumnsWhenTheyFit) {
  EXPECT_EQ(shown_cif_name("a.cif"), "a.cif       ");
  EXPECT_EQ(shown_cif_name("abcdefgh.cif"), "abcdefgh.cif");
  EXPECT_EQ(shown_cif_name("structure_final.cif"), "structure_final.cif");
}

TEST(FileNames, InstructionFileOfABlock) {
  struct Case {
    std::string block;  // as the reader holds it: 32 characters
    std::string file;
    bool refused;          // on every system
    bool windows_refused;  // by the names Windows cannot hold
  };
  const Case cases[] = {
      {"acetam", "acetam.ins", false, false},
      {"compound1", "compound.ins", false, false},
      {"abcdefg\xc3\xa9", "abcdefg.ins", false, false},  // the eighth byte inside a character
      {"ab\xc3\xa9"
       "defgh",
       "ab\xc3\xa9"
       "defg.ins",
       false, false},
      {"a/b", "a/b.ins", true, false},
      {"a\\b", "a\\b.ins", true, false},
      {"tab\there", "tab\there.ins", true, false},
      {"con", "con.ins", false, true},
      {"Lpt9", "Lpt9.ins", false, true},
      {"com10", "com10.ins", false, false},
      {"a:b", "a:b.ins", false, true},
      {"q?", "q?.ins", false, true},
  };
  for (const Case& c : cases) {
    const std::string block = std::string(text::FixedText<32>(c.block).view());
    const text::FixedText<file_name_length> name = instruction_file_name(block);
    EXPECT_EQ(std::string(name.trimmed()), c.file) << c.block;
    EXPECT_EQ(is_refused_file_name(name.trimmed()), c.refused) << c.block;
    EXPECT_EQ(platform::windows_cannot_hold(name.trimmed()), c.windows_refused) << c.block;
  }
}

}  // namespace

}  // namespace run
