// File intake: the file's bytes copied into memory, its long lines cut with a warning each.
#include <new>
#include <string>
#include <vector>

#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"

namespace cifreader {

namespace {

constexpr std::string_view cut_line_text = " Warning: line ";
// " cut to 2048 characters" and " Further lines longer than 2048 characters are not reported",
// with the record width in the middle.
constexpr std::string_view cut_line_end_text = " cut to ";
constexpr std::string_view further_cut_lines_text = " Further lines longer than ";
constexpr std::string_view characters_text = " characters";
constexpr std::string_view not_reported_text = " are not reported";
constexpr std::string_view no_memory_text = " Not enough memory to read ";
/// The first characters of a CIF 2.0 file.
constexpr std::string_view cif2_magic_code = "#\\#CIF_2.0";
/// Cut lines reported one by one for a file; the rest get one record.
constexpr std::size_t reported_cut_lines = 10;

}  // namespace

bool CifReader::open_(std::string_view file_name) {
  reader_state& s = state_;
  s.block_end_line = 0;
  s.fence_line = 0;
  s.resume_at = nullptr;
  s.resume_line = 0;
  // The whole name counts, blanks inside it too; trailing blanks are no part of it.
  s.cif_file_name.assign(file_name);
  s.cif_file_name_length = static_cast<int>(s.cif_file_name.trimmed().size());

  const std::string_view name = s.cif_file_name.trimmed();
  const auto found = files_.find_input(name);
  if (!found) {
    forget_text_();
    return false;
  }
  try {
    platform::FileBytes contents;
    if (!files_.read_bytes(*found, contents)) {
      forget_text_();
      return false;
    }
    forget_text_();
    source_.load(std::move(contents));
    // The byte-order mark is gone by now.
    s.cif2_syntax = source_.text().starts_with(cif2_magic_code);
  } catch (const std::bad_alloc&) {
    forget_text_();
    not_enough_memory_();
  }
  const std::vector<int>& cut_lines = source_.cut_lines();
  const std::string width = std::to_string(record_width);
  for (std::size_t i = 0; i < cut_lines.size() && i < reported_cut_lines; ++i) {
    messages_.write_record(std::string(cut_line_text)
                               .append(std::to_string(cut_lines[i]))
                               .append(cut_line_end_text)
                               .append(width)
                               .append(characters_text));
  }
  if (cut_lines.size() > reported_cut_lines) {
    messages_.write_record(
        std::string(further_cut_lines_text).append(width).append(characters_text).append(not_reported_text));
  }
  return true;
}

void CifReader::not_enough_memory_() {
  messages_.write_record(std::string(no_memory_text).append(state_.cif_file_name.trimmed()));
  throw platform::NotEnoughMemory{};
}

void CifReader::forget_text_() {
  // Nothing may point into the text once it goes, and nothing of it may be read any more: the
  // current block is emptied, as before the first block_, and an absent name delivers a blank.
  reader_state& s = state_;
  source_.clear();
  s.cif2_syntax = false;
  frames_.clear();
  s.dropped_block_had_names = s.dropped_block_had_names || s.name_count != 0;
  s.name_count = 0;
  s.name_index.fill(0);
  s.loop_count = 0;
  for (item_entry& item : s.items) item = item_entry{};
  s.token_kind = TokenKind::unset;
  s.delivered = value_place{};
  s.first_blanked = false;
  s.last_first_char = ' ';
  s.text_line = nullptr;
  s.text_stop = nullptr;
  s.text_more = false;
  s.loop_more = false;
  s.current_loop = 0;
  s.current_packet = 0;
  s.resume_at = nullptr;
}

}  // namespace cifreader
