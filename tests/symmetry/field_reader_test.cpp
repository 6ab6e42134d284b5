// Reading reals and integers from fields of a line, and the diagnostic for a field that does not convert.
#include "symmetry/field_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "support/scripted_console.h"

namespace symmetry {

namespace {

// A 148-character line with `field` from position `start` on.
std::string line_with(std::string_view field, int start = 2) {
  std::string line(static_cast<std::size_t>(start - 1), ' ');
  line.append(field);
  if (line.size() < 148) line.append(148 - line.size(), ' ');
  return line;
}

TEST(ReadRealField, ReadsDigitsWithAtMostOnePoint) {
  const struct {
    const char* field;
    float expected;
  } cases[] = {
      {"12", 12.0f},  // without a point the digits are the whole value
      {".5", 0.5f},
      {"1.5", 1.5f},
      {"5.", 5.0f},
      {"007", 7.0f},
      {".", 0.0f},                                                       // a lone point reads as zero
      {"12345678901234567890.5", 12345678901234567890.5f},               // wider than 20 characters: read whole
      {"0.0000000000000000000000000000000000000000000000000001", 0.0f},  // below the REAL range
  };
  for (const auto& c : cases) {
    test_support::ScriptedConsole console;
    float value = -1.0f;
    const std::string field = c.field;
    read_real_field(line_with(field), 2, static_cast<int>(field.size()), value, console);
    EXPECT_EQ(value, c.expected) << c.field;
    EXPECT_EQ(console.transcript(), "") << c.field;
  }
}

TEST(ReadIntegerField, ReadsDigits) {
  test_support::ScriptedConsole console;
  int value = -1;
  read_integer_field(line_with("7"), 2, 1, value, console);
  EXPECT_EQ(value, 7);
  read_integer_field(line_with("x 120"), 4, 3, value, console);
  EXPECT_EQ(value, 120);
  EXPECT_EQ(console.transcript(), "");
}

TEST(FieldReaders, WidthZeroLeavesTheValueAndSaysNothing) {
  test_support::ScriptedConsole console;
  float real = 3.0f;
  int integer = 4;
  read_real_field(line_with("9"), 2, 0, real, console);
  read_integer_field(line_with("9"), 2, 0, integer, console);
  EXPECT_EQ(real, 3.0f);
  EXPECT_EQ(integer, 4);
  EXPECT_EQ(console.transcript(), "");
}

TEST(FieldReaders, AShortFieldAfterALongOneIsReadAlone) {
  test_support::ScriptedConsole console;
  float real = 0.0f;
  read_real_field(line_with("123456.25"), 2, 9, real, console);
  read_real_field(line_with("8"), 2, 1, real, console);
  EXPECT_EQ(real, 8.0f);
  int integer = 0;
  read_integer_field(line_with("98765"), 2, 5, integer, console);
  read_integer_field(line_with("3"), 2, 1, integer, console);
  EXPECT_EQ(integer, 3);
}

// The diagnostic counts from the line's second character and echoes characters 2 to 145 as
// two console lines of 72 characters.
std::string diagnostic(const char* position, const std::string& line) {
  return std::string("I can't read field starting at character") + position + " in this  line:\n" + line.substr(1, 72) +
         "\n" + line.substr(73, 72) + "\n";
}

TEST(FieldReaders, AFieldThatDoesNotConvertIsReportedAndLeavesTheValue) {
  const struct {
    const char* field;
    int start;
    bool integer;
    const char* position;
  } cases[] = {
      {"1.2.3", 2, false, "   1"},                                     // a second point
      {"..", 2, false, "   1"},                                        // points only, more than one
      {"1.5", 2, true, "   1"},                                        // a point in an integer field
      {"99999999999", 2, true, "   1"},                                // beyond the integer range
      {"1000000000000000000000000000000000000000", 2, false, "   1"},  // 1e39, beyond the REAL range
      {"2..", 40, false, "  39"},
  };
  for (const auto& c : cases) {
    test_support::ScriptedConsole console;
    const std::string field = c.field;
    std::string line = line_with(field, c.start);
    line[72] = 'A';   // the last character of the first echo line
    line[73] = 'B';   // the first of the second
    line[144] = 'C';  // the last one echoed
    line[145] = 'D';  // not echoed
    const int width = static_cast<int>(field.size());
    if (c.integer) {
      int value = 5;
      read_integer_field(line, c.start, width, value, console);
      EXPECT_EQ(value, 5) << c.field;
    } else {
      float value = 5.0f;
      read_real_field(line, c.start, width, value, console);
      EXPECT_EQ(value, 5.0f) << c.field;
    }
    EXPECT_EQ(console.transcript(), diagnostic(c.position, line)) << c.field;
  }
}

TEST(FieldReaders, DiagnosticLinesInFull) {
  test_support::ScriptedConsole console;
  float value = 0.0f;
  read_real_field(line_with("1.2.3"), 2, 5, value, console);
  EXPECT_EQ(console.transcript(),
            "I can't read field starting at character   1 in this  line:\n"
            "1.2.3" +
                std::string(67, ' ') + "\n" + std::string(72, ' ') + "\n");
}

}  // namespace

}  // namespace symmetry
