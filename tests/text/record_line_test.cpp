// The fixed-column line builder on its own: where each text and number lands.
#include "text/record_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace text {

namespace {

TEST(RecordLine, TextsFollowAndNumbersEndInTheirFieldsLastColumn) {
  struct Case {
    // Held as a string of its own, because the temporary RecordLine is gone once the initializer
    // ends.
    std::string line;
    const char* expected;
    const char* why;
  };
  // Fields are counted from where the text ends. After "KEY", a two-column 12 would fill columns 4
  // and 5 and touch the text, so it moves to 5 and 6. The next field still covers columns 6 to 8,
  // which puts the 3 in column 8.
  const Case cases[] = {
      {std::string(RecordLine().text("AB").text_field("xyz", 5).text("|")), "ABxyz  |", "a text field is padded"},
      {std::string(RecordLine().text_field("abcdef", 3).text("|")), "abc|", "and cut"},
      {std::string(RecordLine().text("K").integer(42, 5).decimal(1.5f, 6, 2)), "K   42  1.50", "right-aligned"},
      {std::string(RecordLine().text("K").integer(123456, 3).integer(7, 3)), "K 123456 7",
       "wider than its field: in full after one blank, the next number after one blank too"},
      {std::string(RecordLine().text("KEY").integer(12, 2).integer(3, 3)), "KEY 12 3",
       "as wide as its field but touching the text: one column later, the next keeps its column"},
      {std::string(RecordLine().decimal(std::numeric_limits<float>::infinity(), 4, 1)), "****",
       "not finite: asterisks across the field"},
      {std::string(RecordLine().text(" C").decimal(6.0f, 6, 2).text(": ")), " C  6.00: ", "a formula listing entry"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.why;
}

TEST(RecordLine, ANewLineStartsEmpty) {
  RecordLine line;
  line.text("SFAC").integer(1, 5);
  // The assignment must reset the column count as well as the text. If the nine columns used so
  // far still counted, the 2 would not land in column 4.
  line = RecordLine();
  EXPECT_EQ(line.view(), "");
  EXPECT_EQ(line.text("X").integer(2, 3).view(), "X  2");
}

}  // namespace

}  // namespace text
