// The in-memory line store.
#include "platform/line_store.h"

#include <gtest/gtest.h>

namespace {

// Each load starts afresh, so one store serves several texts in turn. Lines are numbered from 1,
// and cut_lines() reports by those numbers.
TEST(LineStore, LinesEndAtNewlineWithOneCarriageReturnBeforeIt) {
  platform::LineStore store;
  store.load("a\r\nbb\n\nlast\r");
  ASSERT_EQ(store.line_count(), 4);
  EXPECT_EQ(store.line(1), "a");
  EXPECT_EQ(store.line(2), "bb");
  EXPECT_EQ(store.line(3), "");
  EXPECT_EQ(store.line(4), "last\r");  // no newline follows: the "\r" is a character of the line
  store.load("");
  EXPECT_EQ(store.line_count(), 0);
  store.load("x\n");
  EXPECT_EQ(store.line_count(), 1);
}

TEST(LineStore, LongLinesAreCutToTheRecordWidth) {
  platform::LineStore store;
  // The "\r" before the second newline counts as part of the line end, so 2048 characters plus
  // "\r\n" still fit uncut.
  store.load(std::string(3000, 'x') + "\n" + std::string(2048, 'y') + "\r\nz");
  ASSERT_EQ(store.line_count(), 3);
  EXPECT_EQ(store.line(1).size(), 2048u);
  EXPECT_EQ(store.line(2).size(), 2048u);
  EXPECT_EQ(store.cut_lines(), std::vector<int>{1});
}

}  // namespace
