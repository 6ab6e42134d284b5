// Console rendering, prompts and replies.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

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
  std::fputs("yes\r\nlast\r", in);
  std::rewind(in);
  platform::StreamConsole console(in, out);
  EXPECT_EQ(console.ask(" Question :"), "yes");
  EXPECT_EQ(console.ask(" Again :"), "last\r");  // a last line without newline counts, "\r" and all
  EXPECT_THROW(console.ask(" Gone :"), platform::InputEnded);
  console.write_record(" done");
  console.flush();
  std::rewind(out);
  char buffer[256] = {};
  const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, out);
  EXPECT_EQ(std::string(buffer, got), "Question :Again :Gone :\ndone\n");
  std::fclose(in);
  std::fclose(out);
}

#ifndef _WIN32
// What the file holds, read without moving its offset, at which the console goes on writing.
std::string contents(std::FILE* file) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got = 0; (got = ::pread(::fileno(file), buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// Replies piped in ahead: what the console writes waits until a read would wait, or until flush(),
// and then comes out whole and in order, records longer than the console's room included.
TEST(StreamConsole, OutputWaitsWhileRepliesAreWaiting) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fputs("a\nb\n", in);
  std::rewind(in);
  platform::StreamConsole console(in, out);
  EXPECT_EQ(console.ask(" First :"), "a");
  EXPECT_EQ(contents(out), "First :");  // the first question shows before its reply is read
  console.write_record("0Between");
  EXPECT_EQ(console.ask(" Second :"), "b");
  const std::string long_record = " " + std::string(100000, 'x');
  console.write_record(long_record);
  console.write_record("1End");
  EXPECT_EQ(contents(out), "First :\nBetween\nSecond :" + long_record.substr(1) + "\n");
  console.flush();
  EXPECT_EQ(contents(out), "First :\nBetween\nSecond :" + long_record.substr(1) + "\n\fEnd\n");
  std::fclose(in);
  std::fclose(out);
}

// A reply that is not there yet (typed at a terminal, or sent later down a pipe): the question
// shows before the console waits for it.
TEST(StreamConsole, EveryQuestionShowsBeforeItsReplyIsAwaited) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::FILE* in = ::fdopen(ends[0], "r");
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in != nullptr && out != nullptr);
  const struct {
    const char* shown;
    const char* reply;
  } turns[] = {{"Hello\nQ1 :", "y\n"}, {"Hello\nQ1 :Q2 :", "n\n"}};
  std::vector<std::string> seen_before_reply;
  std::thread user([&] {
    for (const auto& turn : turns) {
      // Waits (up to five seconds) for the question to show, then replies.
      std::string shown;
      for (int i = 0; i < 500 && (shown = contents(out)) != turn.shown; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      seen_before_reply.push_back(shown);
      EXPECT_EQ(::write(ends[1], turn.reply, 2), 2);
    }
    ::close(ends[1]);
  });
  platform::StreamConsole console(in, out);
  console.write_record(" Hello");
  EXPECT_EQ(console.ask(" Q1 :"), "y");
  EXPECT_EQ(console.ask(" Q2 :"), "n");
  EXPECT_THROW(console.ask(" Q3 :"), platform::InputEnded);
  user.join();
  EXPECT_EQ(seen_before_reply, (std::vector<std::string>{"Hello\nQ1 :", "Hello\nQ1 :Q2 :"}));
  EXPECT_EQ(contents(out), "Hello\nQ1 :Q2 :Q3 :\n");
  std::fclose(in);
  std::fclose(out);
}
#endif

TEST(ScriptedConsole, EndOfRepliesEndsInputLikeTheRealConsole) {
  test_support::ScriptedConsole console({"n"});
  EXPECT_EQ(console.ask(" A :"), "n");
  EXPECT_THROW(console.ask(" B :"), platform::InputEnded);
  EXPECT_EQ(console.transcript(), "A :B :\n");
}

}  // namespace
