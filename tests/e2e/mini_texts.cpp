// The mini structure under other names and the console texts of a run.
#include "mini_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "whole_run.h"

namespace e2e {

// Builds the input blocks, instruction files and console output that tests compare whole runs
// with. Two fixtures, each split after its first line, are kept for the process's lifetime;
// callers get copies carrying another block name. The console texts are joined from small pieces
// in the order the program prints them, padding included, because comparisons depend on column
// positions.
std::string field(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

std::string right(int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // The second search starts one character on, so overlapping repeats count as duplicates too.
  // Either failure returns the text unchanged and lets the test continue.
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "fixture piece not found exactly once: " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

namespace {

// A fixture of the mini structure split after its first line, which names the block "mini".
struct Split {
  std::string first_line;  // without its "\n"
  std::string rest;
};

Split split_fixture(const std::string& name) {
  const std::string text = fixture(name);
  const std::size_t end = text.find('\n');
  if (end == std::string::npos) {
    ADD_FAILURE() << "fixture " << name << " is missing or has no line end";
    return {};
  }
  return {text.substr(0, end), text.substr(end + 1)};
}

std::string upper(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change, whatever the locale; digits, dots and bytes of multibyte
    // characters pass through.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string block_body() {
  // Read on the first call only; later calls reuse the split, even one left empty by a failed
  // read.
  static const Split cif = split_fixture("mini.cif");
  if (cif.first_line != "data_mini") ADD_FAILURE() << "mini.cif does not start with data_mini";
  return cif.rest;
}

std::string good_block(const std::string& name) { return "data_" + name + "\n" + block_body(); }

std::string good_ins(const std::string& name) {
  static const Split ins = split_fixture("mini.ins");
  // The title names the block; it is padded or cut to 80 columns like every record.
  return field(with(ins.first_line, "TITL    mini ", "TITL    " + name + " "), 80) + "\n" + ins.rest;
}

std::string reading(const std::string& cif_name) {
  // A plain field() would cut long names: "links.cif" gains three spaces, while a 13-character
  // name stays whole.
  return "\nReading data from " + (cif_name.size() <= 12 ? field(cif_name, 12) : cif_name) + "\n\n";
}

std::string opening(const std::string& cif_name) { return dictionary_prompt + name_prompt + reading(cif_name); }

std::string offer(const std::string& block) { return "\nUse the data in block " + block + " ? Y/N [Y]:"; }

std::string written(const std::string& file_name) {
  // Unlike in reading(), a long name is cut here: "compound.ins" just fits, but "compound1.ins"
  // becomes "COMPOUND1.IN".
  return "\n>> KAVEL format file " + upper(field(file_name, 12)) + " written.\n";
}

// Holds only when the target file does not exist yet; otherwise overwrite_prompt comes between the
// offer and the listing.
std::string good_console(const std::string& name) { return offer(name) + formula_listing + written(name + ".ins"); }

std::string fatal_records(const std::string& file_name, const std::string& block, int line,
                          const std::string& message) {
  return "PELMAR error in  " + file_name + "  data_" + block + "    line" + right(line, 5) + "\n" + message + "\n";
}

std::string fatal(const std::string& cif_name, const std::string& block, int line, const std::string& message) {
  return fatal_records(cif_name, block, line, message) + "Stop - Program terminated.\n";
}

std::string replies_for(const std::string& typed_name, int further) {
  // The leading empty line takes the default N at the dictionary prompt; replies_for("one", 2)
  // gives "\none\n\n\n".
  return "\n" + typed_name + "\n" + repeat("\n", further);
}

}  // namespace e2e
