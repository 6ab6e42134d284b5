// Small text helpers for tests: a text's lines, and the same text with "\r\n" line ends.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

/// The lines of `text` without their "\n"; a last line without one counts too.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// `text` with every "\n" that has no "\r" before it written as "\r\n".
inline std::string with_crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace test_support
