// The floor of the end-to-end benchmark: the least a conversion run must do, with no conversion.
// It reads the CIF and writes the console bytes and instruction files of a run of cif2kavel, taken
// from that run, through the program's own console and file system (the same flushing, the same
// way of making each file), so that the program's time can be told as a multiple of it.
//
//   cif2kavel_floor PLAN   (in the run's directory, the run's replies on stdin)
//
// PLAN, written by run_bench.py from the program's run, is a list of entries, each a header line
// "KIND LENGTH" followed by LENGTH bytes: "say" (console lines), "ask" (a prompt, whose reply is
// read), "read" (the name of the CIF, read whole) and "file" (a file name; the entry after it holds
// the file's bytes).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/console_window.h"
#include "platform/files.h"
#include "platform/program_stop.h"

namespace {

struct Entry {
  std::string_view kind;
  std::string_view bytes;
};

// The entries of the plan; none when it is malformed.
std::vector<Entry> entries_of(std::string_view plan) {
  std::vector<Entry> entries;
  while (!plan.empty()) {
    const std::size_t line_end = plan.find('\n');
    const std::size_t blank = plan.find(' ');
    if (line_end == std::string_view::npos || blank > line_end) return {};
    const std::size_t length =
        std::strtoul(std::string(plan.substr(blank + 1, line_end - blank - 1)).c_str(), nullptr, 10);
    if (plan.size() - line_end - 1 < length) return {};
    entries.push_back({plan.substr(0, blank), plan.substr(line_end + 1, length)});
    plan.remove_prefix(line_end + 1 + length);
  }
  return entries;
}

// Calls `record` for each "\n"-ended line of `bytes`, without its "\n".
template <typename Record>
void for_each_line(std::string_view bytes, Record record) {
  for (std::size_t end = 0; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1))
    record(bytes.substr(0, end));
}

}  // namespace

int main(int argc, char** argv) {
  platform::use_binary_standard_streams();
  platform::DiskFileSystem files;
  platform::FileBytes plan_bytes;
  if (argc != 2 || !files.read_bytes(argv[1], plan_bytes)) {
    std::fputs("usage: cif2kavel_floor PLAN (a plan written by run_bench.py)\n", stderr);
    return 2;
  }
  const std::vector<Entry> entries = entries_of(plan_bytes.view());
  if (entries.empty()) {
    std::fputs("cif2kavel_floor: the plan is malformed\n", stderr);
    return 2;
  }
  platform::StreamConsole console(stdin, stdout);
  platform::FileBytes cif;
  try {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const Entry& entry = entries[k];
      if (entry.kind == "say") {
        for_each_line(entry.bytes, [&](std::string_view line) { console.write_record(" " + std::string(line)); });
      } else if (entry.kind == "ask") {
        console.ask(" " + std::string(entry.bytes));
      } else if (entry.kind == "read") {
        const std::optional<std::string> name = files.find_input(entry.bytes);
        if (!name || !files.read_bytes(*name, cif)) return 1;
      } else if (entry.kind == "file" && k + 1 < entries.size()) {
        const std::string name(entry.bytes);
        if (files.exists(name)) return 1;  // the benchmark starts each run in a directory without them
        const std::unique_ptr<platform::OutputFile> out = files.create_output(name);
        if (!out) return 1;
        for_each_line(entries[++k].bytes, [&](std::string_view line) { out->write_record(line); });
        if (!out->close_keep()) return 1;
      }
    }
  } catch (const platform::InputEnded&) {
  }
  console.flush();
  return 0;
}
