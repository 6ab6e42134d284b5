// Reading reals and integers from fields of a line, and the diagnostic for a field that does not convert.
#include "symmetry/field_reader.h"

#include <gtest/gtest.h>

#include <optional>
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
    const std::string field = c.field;
    EXPECT_EQ(read_real_field(line_with(field), 2, static_cast<int>(field.size())), c.expected) << c.field;
  }
}

TEST(ReadIntegerField, ReadsDigits) {
  EXPECT_EQ(read_integer_field(line_with("7"), 2, 1), 7);
  EXPECT_EQ(read_integer_field(line_with("x 120"), 4, 3), 120);
}

TEST(FieldReaders, WidthZeroGivesNothing) {
  EXPECT_EQ(read_real_field(line_with("9"), 2, 0), std::nullopt);
  EXPECT_EQ(read_integer_field(line_with("9"), 2, 0), std::nullopt);
}

TEST(FieldReaders, AShortFieldOfALongLineIsReadAlone) {
  const std::string line = line_with("123456.25");
  EXPECT_EQ(read_real_field(line, 2, 9), 123456.25f);
  EXPECT_EQ(read_real_field(line, 2, 1), 1.0f);
  EXPECT_EQ(read_integer_field(line, 2, 3), 123);
}

// The diagnostic counts from the line's second character and echoes characters 2 to 145 as
// two console lines of 72 characters.
std::string diagnostic(const char* position, const std::string& line) {
  return std::string("I can't read field starting at character") + position + " in this  line:\n" + line.substr(1, 72) +
         "\n" + line.substr(73, 72) + "\n";
}

TEST(FieldReaders, AFieldThatDoesNotConvertGivesNothingAndIsReportedSo) {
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
      EXPECT_EQ(read_integer_field(line, c.start, width), std::nullopt) << c.field;
    } else {
      EXPECT_EQ(read_real_field(line, c.start, width), std::nullopt) << c.field;
    }
    report_unreadable_field(line, c.start, console);
    EXPECT_EQ(console.transcript(), diagnostic(c.position, line)) << c.field;
  }
}

TEST(FieldReaders, DiagnosticLinesInFull) {
  test_support::ScriptedConsole console;
  report_unreadable_field(line_with("1.2.3"), 2, console);
  EXPECT_EQ(console.transcript(),
            "I can't read field starting at character   1 in this  line:\n"
            "1.2.3" +
                std::string(67, ' ') + "\n" + std::string(72, ' ') + "\n");
}

}  // namespace

}  // namespace symmetry
