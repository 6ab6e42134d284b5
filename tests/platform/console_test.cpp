// Console rendering, prompts and replies.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/program_stop.h"
#include "support/scripted_console.h"

namespace {

// The first character of a record controls spacing and is not printed: "0" puts an empty line
// first, "1" a form feed, and others, even the "_" of a data name, are simply dropped. A record
// ends with a newline; a prompt does not.
TEST(ConsoleRendering, LineSpacingCharacters) {
  const struct {
    const char* record;
    const char* bytes;
  } cases[] = {
      {" No (more) data_ statement(s) found", "No (more) data_ statement(s) found\n"},
      {"0Text", "\nText\n"},
      {"1Page", "\fPage\n"},
      {"+over", "over\n"},
      {"_atom_site_fract_x not found", "atom_site_fract_x not found\n"},
      {"", "\n"},
      {" ", "\n"},
      {" trailing   ", "trailing   \n"},  // trailing blanks are kept
  };
  for (const auto& c : cases) EXPECT_EQ(platform::render_record(c.record), c.bytes) << c.record;
  EXPECT_EQ(platform::render_prompt(" Use the data in block x ? Y/N [Y]:"), "Use the data in block x ? Y/N [Y]:");
}

TEST(StreamConsole, PromptsStayOpenAndRepliesLoseTheirCarriageReturn) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  // The first reply ends in "\r\n" and loses both characters; the second has no newline, so its
  // "\r" stays. The third question finds nothing left.
  std::fputs("yes\r\nlast\r", in);
  std::rewind(in);
  platform::StreamConsole console(in, out);
  EXPECT_EQ(console.ask(" Question :"), "yes");
  EXPECT_EQ(console.ask(" Again :"), "last\r");  // a last line without newline counts, "\r" and all
  EXPECT_THROW(console.ask(" Gone :"), platform::InputEnded);
  console.write_record(" done");
  // Flushed before the file is rewound and read back through the same handle.
  console.flush();
  std::rewind(out);
  char buffer[256] = {};
  const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, out);
  // When the input ends, the open prompt line "Gone :" is closed with a newline before the
  // exception leaves, so " done" starts on its own line.
  EXPECT_EQ(std::string(buffer, got), "Question :Again :Gone :\ndone\n");
  std::fclose(in);
  std::fclose(out);
}

TEST(ScriptedConsole, EndOfRepliesEndsInputLikeTheRealConsole) {
  test_support::ScriptedConsole console({"n"});
  EXPECT_EQ(console.ask(" A :"), "n");
  EXPECT_THROW(console.ask(" B :"), platform::InputEnded);
  EXPECT_EQ(console.transcript(), "A :B :\n");
}

}  // namespace
