// Kept from the reader before the byte scan, to compare the new one with. File intake into the in-memory line store.
#include <new>
#include <string>

#include "reference/cif_reader.h"
#include "platform/program_stop.h"

namespace reference {

namespace {

constexpr std::string_view cut_line_text = " Warning: line ";
constexpr std::string_view cut_line_end_text = " cut to 2048 characters";
constexpr std::string_view no_memory_text = " Not enough memory to read ";

}  // namespace

bool CifReader::open_(std::string_view file_name) {
  state_.cursor.column = reader_limits::record_width;  // the first token request fetches a line
  state_.cursor.line_count = 0;
  state_.block_end_line = 0;
  state_.cursor.fence = 0;
  state_.resume_line = 0;
  state_.resume_column = 0;
  state_.cif_file_name.assign(file_name);
  const std::string_view padded = state_.cif_file_name.view();
  const std::size_t blank = padded.find(' ');
  state_.cif_file_name_length = static_cast<int>(blank == std::string_view::npos ? padded.size() : blank);

  const std::string_view name = padded.substr(0, static_cast<std::size_t>(state_.cif_file_name_length));
  const auto found = files_.find_input(name);
  if (!found) return false;

  try {
    platform::FileBytes contents;
    if (!files_.read_bytes(*found, contents)) return false;
    // The held line points into the old store: forget it before the store is replaced.
    state_.cursor.forget_line();
    store_.load(std::move(contents));
  } catch (const std::bad_alloc&) {
    state_.cursor.forget_line();
    store_.clear();
    console_.write_record(std::string(no_memory_text).append(name));
    throw platform::NotEnoughMemory{};
  }
  state_.cursor.line_count = store_.line_count();
  for (const int line : store_.cut_lines()) {
    console_.write_record(std::string(cut_line_text).append(std::to_string(line)).append(cut_line_end_text));
  }
  state_.block_end_line = 0;
  return true;
}

}  // namespace reference
