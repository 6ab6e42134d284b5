// Loading the names (and types) that the dictionary defines into the dictionary table.
#include <algorithm>
#include <array>
#include <new>
#include <numeric>
#include <string>

#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"
#include "text/text_helpers.h"

namespace cifreader {

namespace {

constexpr std::string_view dict_order_text = " dict_ must precede open_";
constexpr std::string_view type_missing_text = " _type line missing";

constexpr std::string_view option_valid = "valid";
constexpr std::string_view option_dtype = "dtype";
constexpr std::size_t option_word_length = 5;

constexpr DataName name_name{"_name"};
constexpr DataName type_name{"_type"};

// A current dictionary's definitions, one a save frame.
constexpr DataName scope_name{"_definition.scope"};
constexpr DataName id_name{"_definition.id"};
constexpr DataName alias_name{"_alias.definition_id"};
constexpr DataName contents_name{"_type.contents"};
constexpr std::string_view category_scope = "category";
/// The contents types whose values are numbers; every other type is text.
constexpr std::array<std::string_view, 4> number_contents = {"integer", "real", "count", "index"};

/// The value as a word in lower case, without its trailing blanks.
std::string lower_trimmed(std::string_view text) {
  std::string word(text.substr(0, text::trimmed_length(text)));
  for (char& c : word) c = text::lower_case(c);
  return word;
}

}  // namespace

bool CifReader::dict_(std::string_view file_name, std::string_view options) {
  reader_state& s = state_;
  if (s.name_count != 0 || s.dropped_block_had_names) reader_error_(dict_order_text);
  if (!open_(file_name)) return false;
  s.loading_dictionary = Switch::yes;
  // An unknown option word leaves the dictionary unloaded and loading_dictionary "yes": no checks follow.
  if (!read_options_(options)) return false;
  try {
    load_dictionary_blocks_();
    // The dictionary's text is dropped; nothing can be read from it any more.
    forget_text_();
    s.block_end_line = 0;
    s.fence_line = 0;
    if (s.check_types == Switch::yes) s.check_names = Switch::yes;
    order_dictionary_();
    // A dictionary that gives no name (one of another form, say) would only warn of every name.
    if (s.dictionary.empty()) abandon_dictionary_();
  } catch (const platform::FatalStop&) {
    abandon_dictionary_();
    throw;
  } catch (const std::bad_alloc&) {
    // A table too large for memory: as a file too large for it.
    abandon_dictionary_();
    not_enough_memory_();
  }
  s.loading_dictionary = Switch::no;
  return true;
}

/// Sets the switches of the option words "valid" and "dtype" (no separator needed); false for any other.
bool CifReader::read_options_(std::string_view options) {
  const text::FixedText<reader_limits::option_length> text(options);
  const std::string_view all = text.view();
  std::size_t i = 0;
  // Positions 1 to 23 are examined; a word must fit within the 24 characters.
  while (i + 1 < all.size()) {
    if (all[i] == ' ') {
      ++i;
      continue;
    }
    const std::string_view word = i + option_word_length <= all.size() ? all.substr(i, option_word_length) : "";
    if (word == option_valid) {
      state_.check_names = Switch::yes;
    } else if (word == option_dtype) {
      state_.check_types = Switch::yes;
    } else {
      return false;
    }
    i += option_word_length;
  }
  return true;
}

/// Records the names every dictionary block defines: in the first form the block's "_name"
/// values (and with "dtype" its "_type" value), in the current form those of its save frames.
void CifReader::load_dictionary_blocks_() {
  while (block_(" ")) {
    load_first_form_block_();
    // The frames are known once the block is scanned; each is indexed in turn in its place.
    const std::size_t frames = frames_.size();
    for (std::size_t i = 0; i < frames; ++i) {
      frame_(i);
      load_frame_definition_();
    }
  }
}

/// A block of the first form: its "_name" values, and with "dtype" its "_type" value.
void CifReader::load_first_form_block_() {
  reader_state& s = state_;
  text::FixedText<folded_text_length> text;
  const std::size_t first = s.dictionary.size();
  do {
    // A block without "_name" is left at once, its type unread.
    if (!textval_(name_name, text)) return;
    const std::size_t length = std::min(static_cast<std::size_t>(s.delivered.length), text.size());
    s.dictionary.emplace_back().dictionary_name.assign(
        folded_text(text.view().substr(0, length)).view().substr(0, reader_limits::name_length));
  } while (s.loop_more);
  if (s.check_types != Switch::yes) return;
  if (!textval_(type_name, text)) reader_error_(type_missing_text);
  for (std::size_t j = first; j < s.dictionary.size(); ++j) {
    s.dictionary[j].dictionary_type.assign(text.view().substr(0, type_field::size()));
  }
}

/// A save frame of a current dictionary: unless it defines a category, the name of its
/// "_definition.id" and every "_alias.definition_id", with the type its "_type.contents" gives.
void CifReader::load_frame_definition_() {
  reader_state& s = state_;
  text::FixedText<folded_text_length> text;
  if (textval_(scope_name, text) && lower_trimmed(text.view()) == category_scope) return;
  // Without a type of its own (imported from elsewhere) a definition's values are not compared.
  TypeCheck check = TypeCheck::none;
  if (textval_(contents_name, text)) {
    const std::string contents = lower_trimmed(text.view());
    const bool number = std::find(number_contents.begin(), number_contents.end(), contents) != number_contents.end();
    check = number ? TypeCheck::number : TypeCheck::text;
  } else if (s.token_kind == TokenKind::numb) {
    check = TypeCheck::text;
  }
  const auto define = [&] {
    const std::size_t length = std::min(static_cast<std::size_t>(s.delivered.length), text.size());
    dictionary_entry& entry = s.dictionary.emplace_back();
    entry.dictionary_name.assign(
        folded_text(text.view().substr(0, length)).view().substr(0, reader_limits::name_length));
    entry.dictionary_type.assign(check == TypeCheck::number ? "numb" : check == TypeCheck::text ? "char" : "");
    entry.type_check = check;
  };
  if (textval_(id_name, text)) define();
  if (loop_of_(alias_name) < 0) return;
  do {
    if (textval_(alias_name, text)) define();
  } while (s.loop_more);
}

/// Orders the dictionary by name, equal names by their place, so that a lookup finds the first entry.
void CifReader::order_dictionary_() {
  reader_state& s = state_;
  s.dictionary_order.resize(s.dictionary.size());
  std::iota(s.dictionary_order.begin(), s.dictionary_order.end(), 0);
  std::sort(s.dictionary_order.begin(), s.dictionary_order.end(), [&s](std::int32_t a, std::int32_t b) {
    const std::string_view name_a = s.dictionary[static_cast<std::size_t>(a)].dictionary_name.view();
    const std::string_view name_b = s.dictionary[static_cast<std::size_t>(b)].dictionary_name.view();
    return name_a != name_b ? name_a < name_b : a < b;
  });
}

/// Leaves the reader as it was before a dictionary was asked for: no entries, no checks, no text,
/// no block; only the name of the file last opened stays.
void CifReader::abandon_dictionary_() {
  forget_text_();
  const auto file_name = state_.cif_file_name;
  const int file_name_length = state_.cif_file_name_length;
  state_ = reader_state{};
  state_.cif_file_name = file_name;
  state_.cif_file_name_length = file_name_length;
}

}  // namespace cifreader
