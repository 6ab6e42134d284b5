// Cutting texts at whole UTF-8 characters.
#include "text/whole_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

TEST(WholeCharacters, ATextIsCutAfterTheLastCharacterThatFits) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t limit;
    // Counted in bytes, like the limit, not in characters.
    std::size_t kept;
  };
  // With O, beta and gamma at a limit of 4, O takes byte 1 and beta bytes 2 and 3. Gamma would
  // need bytes 4 and 5, so 3 bytes are kept. The result can be 0 for a text that is not empty,
  // when its first character is longer than the limit.
  const std::vector<Case> cases = {
      {"ASCII is cut byte by byte", "C12A", 4, 4},
      {"ASCII shorter than the limit", "C1", 4, 2},
      {"a label of a CIF 2.0 file: O, beta, gamma", "O\xCE\xB2\xCE\xB3", 4, 3},
      {"the same with room for it whole", "O\xCE\xB2\xCE\xB3", 8, 5},
      {"a two-byte character that ends at the limit", "Cu\xC3\xA9", 4, 4},
      {"a three-byte character across the limit", "Fe\xE2\x82\xAC", 4, 2},
      {"a four-byte character across the limit", "H\xF0\x9F\x98\x80", 4, 1},
      {"a four-byte character that fits", "H\xF0\x9F\x98\x80", 5, 5},
      // Bytes that begin no whole character count as one byte each: Latin-1 labels, broken text.
      {"a Latin-1 byte before ASCII",
       "C\xE9"
       "1A",
       4, 4},
      {"a lead byte at the end", "Ab\xCE", 4, 3},
      {"stray continuation bytes", "\xB2\xB3\xB4\xB5\xB6", 4, 4},
      {"an overlong form", "\xC0\xAFxy", 4, 4},
      {"a surrogate", "\xED\xA0\x80z", 4, 4},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, 4},
      {"an empty text", "", 4, 0},
      {"no room at all", "\xCE\xB2", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(whole_characters_length(c.text, c.limit), c.kept) << c.what;
    // The cut text must be exactly the prefix of the length checked above.
    EXPECT_EQ(whole_characters(c.text, c.limit), c.text.substr(0, c.kept)) << c.what;
  }
}

TEST(WholeCharacters, CharacterLengths) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80";
  std::vector<std::size_t> lengths;
  // Each step advances by the length just found, so a length of 0 would loop forever. The final
  // \x80 follows a complete four-byte character and counts as one byte by itself.
  for (std::size_t i = 0; i < text.size(); i += character_length_at(text, i)) {
    lengths.push_back(character_length_at(text, i));
  }
  // The parentheses keep the macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 3, 4, 1}));
}

}  // namespace
}  // namespace text
