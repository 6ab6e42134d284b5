// The reader's construction, unit numbers and state accessors, its steps that stop on a bad token,
// and its one way of reporting a fatal error.
#include "cifreader/cif_reader.h"

#include <cstdio>
#include <string>

#include "platform/program_stop.h"
#include "text/text_helpers.h"

namespace cifreader {

namespace {

constexpr std::string_view location_text = " PELMAR error in  ";
constexpr std::string_view location_block_text = "  data_";
constexpr std::string_view location_line_text = "    line";

constexpr std::string_view quote_not_closed_text = "Quoted string not closed";
constexpr std::string_view unexpected_end_text = " Unexpected end of data";
constexpr std::string_view list_not_closed_text = " List or table not closed";
constexpr std::string_view illegal_tag_value_text = " Illegal tag/value construction";

}  // namespace

CifReader::CifReader(platform::MessageSink& messages, platform::FileSystem& files)
    : messages_(messages), files_(files) {}

void CifReader::quote_not_closed_(const TextCursor& cursor) {
  state_.current_line = cursor.line;
  reader_error_(quote_not_closed_text);
}

void CifReader::next_token_cif2_(TextCursor& cursor, Token& token) {
  const ScanResult result = scan_token_cif2(cursor, token);
  if (result.fault == ScanFault::none) return;
  state_.current_line = result.line;
  switch (result.fault) {
    case ScanFault::quote_not_closed:
      reader_error_(quote_not_closed_text);
    case ScanFault::list_not_closed:
      reader_error_(list_not_closed_text);
    case ScanFault::text_not_closed:
      reader_error_(unexpected_end_text);
    case ScanFault::stray_bracket:
    case ScanFault::none:
      break;
  }
  // A closing bracket or brace where a value or name may begin: no value can begin so.
  reader_error_(illegal_tag_value_text);
}

void CifReader::cut_token_(TextCursor& cursor, Token& token) const {
  if (state_.cif2_syntax) {
    scan_token_cif2(cursor, token);
  } else {
    scan_token(cursor, token);
  }
}

void CifReader::skip_text_field_(TextCursor& cursor) {
  if (!pass_text_field(cursor)) {
    state_.current_line = cursor.line;
    reader_error_(unexpected_end_text);
  }
}

bool CifReader::units_(int /*cif_unit*/, int /*output_unit*/, int /*scratch_unit*/, int /*message_unit*/) {
  return true;
}

std::string_view CifReader::block_name() const { return state_.block_name.view(); }

bool CifReader::loop_more() const { return state_.loop_more; }

bool CifReader::text_more() const { return state_.text_more; }

int CifReader::dictionary_count() const { return static_cast<int>(state_.dictionary.size()); }

void CifReader::reader_error_(std::string_view message) {
  // The line number takes 5 columns; files of 100,000 lines and more widen the field.
  char line_number[16];
  std::snprintf(line_number, sizeof line_number, "%5d", state_.current_line);
  const std::string_view file_name =
      state_.cif_file_name.view().substr(0, static_cast<std::size_t>(state_.cif_file_name_length));
  const std::string_view block = state_.block_name.view().substr(0, text::trimmed_length(state_.block_name.view()));
  std::string location;
  location.append(location_text).append(file_name).append(location_block_text).append(block);
  location.append(location_line_text).append(line_number);
  // Unit 6, the message unit the converter uses, is the console: both records go there.
  messages_.write_record(location);
  messages_.write_record(std::string(" ").append(message));
  throw platform::FatalStop{};
}

}  // namespace cifreader
