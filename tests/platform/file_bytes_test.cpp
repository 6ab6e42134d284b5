// Whole-file intake as bytes: a regular file read into its own buffer, an empty file, a file in memory.
#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/memory_file_system.h"
#include "support/scoped_temp_dir.h"

namespace {

class DiskBytes : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(directory_.path()); }
  // Leaves the directory before `directory_` is destroyed, since some systems refuse to remove a
  // current directory.
  void TearDown() override { std::filesystem::current_path(std::filesystem::temp_directory_path()); }
  test_support::ScopedTempDir directory_{"bytes"};
  platform::DiskFileSystem files_;
};

TEST_F(DiskBytes, RegularFileIsCopiedWhole) {
  // Mixed line endings, a long run and a last line without newline show that no byte is
  // translated, added or cut off.
  const std::string text = "data_x\r\n_cell_length_a 5.4321(7)\n" + std::string(100000, 'y') + "\nlast";
  test_support::write_file("a.cif", text);
  platform::FileBytes bytes;
  ASSERT_TRUE(files_.read_bytes("a.cif", bytes));
  EXPECT_EQ(bytes.view(), text);
  // The view must still show the old text, which it would not if it looked into the file itself.
  test_support::write_file("a.cif", "data_y\n");  // rewritten in place
  EXPECT_EQ(bytes.view(), text);
  platform::FileBytes moved(std::move(bytes));  // the buffer moves with it
  EXPECT_EQ(moved.view(), text);
  EXPECT_TRUE(bytes.view().empty());
  moved.data()[0] = 'D';  // the copy is the program's own to change
  moved.shorten(6);
  EXPECT_EQ(moved.view(), "Data_x");
}

TEST_F(DiskBytes, EmptyFileIsReadAndAbsentFileIsNot) {
  test_support::write_file("empty.cif", "");
  // Starts with content, so an empty view after the read shows that the old bytes were replaced
  // and not merely left alone.
  platform::FileBytes bytes("left over");
  ASSERT_TRUE(files_.read_bytes("empty.cif", bytes));
  EXPECT_TRUE(bytes.view().empty());
  EXPECT_FALSE(files_.read_bytes("absent.cif", bytes));
}

TEST(ReadBytes, FileLongerThanItsSizeOrUnreadableIsLeftToTheCaller) {
  const std::string text = "data_b\n_a 1\n";
  std::size_t at = 0;
  // Stands in for a file: hands out at most `size` bytes from position `at`, then 0 once the text
  // is used up. A negative count, as in the last case below, means failure.
  const auto from_text = [&](char* room, std::size_t size) -> std::ptrdiff_t {
    const std::size_t n = std::min(size, text.size() - at);
    text.copy(room, n, at);
    at += n;
    return static_cast<std::ptrdiff_t>(n);
  };
  platform::FileBytes bytes("left over");
  // The text has 12 bytes, so more remain after the promised 5. The read is refused and the buffer
  // left empty rather than holding a cut-off file.
  EXPECT_FALSE(bytes.read(from_text, 5));  // grown since its size of 5 was taken
  EXPECT_TRUE(bytes.view().empty());
  // The refused read has already moved the position, so it goes back to the start.
  at = 0;
  ASSERT_TRUE(bytes.read(from_text, text.size()));
  EXPECT_EQ(bytes.view(), text);
  // The buffer held the full text from the read before; a failure must clear that too.
  EXPECT_FALSE(bytes.read([](char*, std::size_t) -> std::ptrdiff_t { return -1; }, 10));  // a failed read
  EXPECT_TRUE(bytes.view().empty());
}

TEST(MemoryBytes, InMemoryFilesComeAsTheirString) {
  test_support::MemoryFileSystem files;
  files.add_file("m.cif", "data_m\n");
  platform::FileBytes bytes;
  ASSERT_TRUE(files.read_bytes("m.cif", bytes));
  EXPECT_EQ(bytes.view(), "data_m\n");
  EXPECT_FALSE(files.read_bytes("other.cif", bytes));
}

}  // namespace
