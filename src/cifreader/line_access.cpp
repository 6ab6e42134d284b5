// File intake into the in-memory line store, and fetching its lines one by one.
#include <new>
#include <string>

#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"

namespace {

constexpr std::string_view cut_line_text = " Warning: line ";
constexpr std::string_view cut_line_end_text = " cut to 2048 characters";
constexpr std::string_view no_memory_text = " Not enough memory to read ";

}  // namespace

bool CifReader::open_(std::string_view file_name) {
  state_.column = reader_limits::record_width;  // the first token request fetches a line
  state_.line_count = 0;
  state_.block_end_line = 0;
  // With this limit at 0, fetch_line_ loads no new line until the limit is raised.
  state_.value_end_line = 0;
  state_.resume_line = 0;
  state_.resume_column = 0;
  state_.tab_char = '\t';
  state_.cif_file_name.assign(file_name);
  const std::string_view padded = state_.cif_file_name.view();
  // The name ends at its first blank, so "my file.cif" is looked up as "my"; with no blank it
  // fills the whole field.
  const std::size_t blank = padded.find(' ');
  state_.cif_file_name_length = static_cast<int>(blank == std::string_view::npos ? padded.size() : blank);

  const std::string_view name = padded.substr(0, static_cast<std::size_t>(state_.cif_file_name_length));
  const auto found = files_.find_input(name);
  if (!found) return false;

  try {
    platform::FileBytes contents;
    // A file not found or not readable gives false; only a lack of memory leaves by exception.
    if (!files_.read_bytes(*found, contents)) return false;
    // The buffer pointed into the old store: forget it before the store is replaced.
    state_.line_buffer = {};
    // Lines count from 1, so 0 matches no line and the next fetch must go to the new store.
    state_.buffered_line = 0;
    store_.load(std::move(contents));
  } catch (const std::bad_alloc&) {
    state_.line_buffer = {};
    state_.buffered_line = 0;
    store_.clear();
    console_.write_record(std::string(no_memory_text).append(name));
    throw platform::NotEnoughMemory{};
  }
  state_.line_count = store_.line_count();
  for (const int line : store_.cut_lines()) {
    console_.write_record(std::string(cut_line_text).append(std::to_string(line)).append(cut_line_end_text));
  }
  state_.block_end_line = 0;
  return true;
}

bool CifReader::fetch_line_() {
  ++state_.current_line;
  // A line already buffered keeps its column, so scanning resumes where it stood; the limits below
  // are not checked for it.
  if (state_.current_line == state_.buffered_line) return true;
  if (state_.current_line > state_.value_end_line || state_.current_line > state_.line_count ||
      state_.current_line < 1) {
    return false;
  }
  state_.line_buffer = store_.line(state_.current_line);
  state_.column = 1;
  state_.buffered_line = state_.current_line;
  return true;
}
