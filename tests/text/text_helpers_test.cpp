// Text routines on fixed-length fields.
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/fixed_text.h"

namespace text {

namespace {

TEST(TextHelpers, TrimmedLength) {
  EXPECT_EQ(trimmed_length(std::string_view("ab  c   ")), 5u);
  EXPECT_EQ(trimmed_length(std::string_view("        ")), 0u);
  EXPECT_EQ(trimmed_length(std::string_view("abc")), 3u);
  EXPECT_EQ(trimmed_length(std::string_view("")), 0u);
  EXPECT_EQ(trimmed_length(std::string_view("\t")), 1u);  // only the blank counts as blank
}

TEST(TextHelpers, TrimmedLengthOfEveryRunOfTrailingBlanks) {
  // The padding is passed in steps of several blanks: every length of text and of padding.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t blanks = 0; blanks <= length; ++blanks) {
      std::string text(length - blanks, 'x');
      if (text.size() > 2) text[1] = ' ';  // a blank inside stays
      text += std::string(blanks, ' ');
      EXPECT_EQ(trimmed_length(text), length - blanks) << '"' << text << '"';
    }
  }
}

TEST(TextHelpers, LeftJustifyKeepsInnerBlanks) {
  std::string text = "   ab c";
  left_justify(text);
  EXPECT_EQ(text, "ab c   ");
  std::string blank = "    ";
  left_justify(blank);
  EXPECT_EQ(blank, "    ");
}

TEST(TextHelpers, CaseConversionWorksOnExactlyTheCharactersGiven) {
  std::string text = "Cl1a\xe9";
  make_upper(text);
  EXPECT_EQ(text, "CL1A\xe9");
  FixedText<8> symbol("CL");
  make_lower(std::span<char>(symbol.span()).subspan(1, 1));
  EXPECT_EQ(symbol.view(), "Cl      ");
  std::string lower = "CL";
  make_lower(lower);
  EXPECT_EQ(lower, "cl");
}

TEST(TextHelpers, CaseChangesOnlyTheLettersAToZInLongTexts) {
  // The neighbours of the letters in the code, and bytes of 128 and more whose low seven bits are
  // letters, stay as they are.
  std::string text = "@AZ[`az{ \xc1\xe1 Cl1 h12a _Atom_Site 9";
  std::string upper = text;
  make_upper(upper);
  EXPECT_EQ(upper, "@AZ[`AZ{ \xc1\xe1 CL1 H12A _ATOM_SITE 9");
  std::string lower = text;
  make_lower(lower);
  EXPECT_EQ(lower, "@az[`az{ \xc1\xe1 cl1 h12a _atom_site 9");
}

TEST(TextHelpers, LettersAndTheirCaseAreTheFiftyTwoOfAscii) {
  static_assert(lower_case('Q') == 'q' && upper_case('q') == 'Q' && is_letter('z') && !is_letter('@'));
  const std::string_view capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string_view smalls = "abcdefghijklmnopqrstuvwxyz";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const std::size_t capital = capitals.find(c);
    const std::size_t small = smalls.find(c);
    EXPECT_EQ(is_letter(c), capital != std::string_view::npos || small != std::string_view::npos) << code;
    EXPECT_EQ(lower_case(c), capital != std::string_view::npos ? smalls[capital] : c) << code;
    EXPECT_EQ(upper_case(c), small != std::string_view::npos ? capitals[small] : c) << code;
  }
}

TEST(TextHelpers, DigitOrPointIsOneOfElevenCharacters) {
  for (const char c : std::string_view("0123456789.")) EXPECT_TRUE(is_digit_or_point(c)) << c;
  for (const char c : std::string_view("-+ aZ/\t")) EXPECT_FALSE(is_digit_or_point(c)) << c;
}

TEST(TextHelpers, Utf8CutFallsBeforeASplitCharacter) {
  struct Case {
    const char* text;
    std::size_t cut;  // at a limit of 8
  };
  const std::vector<Case> cases = {
      {"compound1", 8},
      {"short", 5},
      {"abcdefg\xC3\xA9x", 7},       // a two-byte character in bytes 8 and 9
      {"abcdef\xC3\xA9x", 8},        // ... in bytes 7 and 8: whole
      {"abcdef\xE2\x82\xACx", 6},    // a three-byte character in bytes 7 to 9
      {"abcde\xE2\x82\xACx", 8},     // ... in bytes 6 to 8
      {"abcde\xF0\x9F\x98\x80", 5},  // a four-byte character in bytes 6 to 9
      {"abcd\xF0\x9F\x98\x80x", 8},  // ... in bytes 5 to 8
      {"abcdefgh\x80\x80", 8},       // continuation bytes without a leading byte
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80", 8},
      {"abcdefg\xC3", 8},   // the name itself ends inside the character
      {"abcdefg\xC3x", 8},  // a leading byte that nothing continues
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_cut_length(c.text, 8), c.cut) << c.text;
}

TEST(FixedText, AssignCutsAndPads) {
  FixedText<4> field("abcdef");
  EXPECT_EQ(field.view(), "abcd");
  field.assign("x");
  EXPECT_EQ(field.view(), "x   ");
  EXPECT_EQ(field.trimmed(), "x");
}

}  // namespace

}  // namespace text
