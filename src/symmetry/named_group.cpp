// Symbols looked up among the settings of the standard list, and the file's group held against the symbol's.
#include "symmetry/named_group.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "symmetry/lattice_type.h"
#include "symmetry/space_group_settings.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

/// A symbol as it is compared, blank-padded: no symbol of the list and no symbol read is longer.
using SymbolKey = text::FixedText<space_group_symbol_length>;

/// A Hermann-Mauguin symbol as it is compared: its characters apart from blanks and underscores, in
/// upper case, subscripts as digits, and the choice of origin or axes apart.
struct HermannMauguinKey {
  SymbolKey base;
  char choice = ' ';  // '1', '2', 'H', 'R', or ' ' for none
};

constexpr bool separates_words(char c) { return c == ' ' || c == '_'; }

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// The choice a last word names: "S" (origin choice 1), "Z" (origin choice 2, at the centre), "H", "R".
constexpr char choice_of_word(std::string_view word) {
  if (word.size() != 1) return ' ';
  switch (text::upper_case(word[0])) {
    case 'S':
      return '1';
    case 'Z':
      return '2';
    case 'H':
      return 'H';
    case 'R':
      return 'R';
    default:
      return ' ';
  }
}

HermannMauguinKey hermann_mauguin_key(std::string_view symbol) {
  std::array<std::string_view, space_group_symbol_length> words{};
  std::size_t word_count = 0;
  for (std::size_t i = 0; i < symbol.size() && word_count < words.size();) {
    if (separates_words(symbol[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < symbol.size() && !separates_words(symbol[i])) ++i;
    words[word_count++] = symbol.substr(start, i - start);
  }
  HermannMauguinKey key;
  if (word_count > 1) {
    key.choice = choice_of_word(words[word_count - 1]);
    if (key.choice != ' ') --word_count;
  }
  std::array<char, space_group_symbol_length> joined{};
  std::size_t length = 0;
  for (std::size_t w = 0; w < word_count; ++w) {
    for (const char c : words[w]) {
      if (length < joined.size()) joined[length++] = text::upper_case(c);
    }
  }
  std::string_view compact(joined.data(), length);
  if (key.choice != ' ' && compact.ends_with(':')) compact.remove_suffix(1);  // "R 3 : H"
  if (key.choice == ' ') {
    constexpr std::string_view origin_choice = "(ORIGINCHOICE";
    const std::size_t at = compact.size() - std::min(compact.size(), origin_choice.size() + 2);
    const std::string_view tail = compact.substr(at);
    if (tail.starts_with(origin_choice) && tail.ends_with(")") &&
        (tail[tail.size() - 2] == '1' || tail[tail.size() - 2] == '2')) {
      key.choice = tail[tail.size() - 2];
      compact = compact.substr(0, at);
    } else if (compact.size() >= 2 && compact[compact.size() - 2] == ':' &&
               std::string_view("12HR").find(compact.back()) != std::string_view::npos) {
      key.choice = compact.back();
      compact.remove_suffix(2);
    }
  }
  // A subscript in brackets or between tildes, as in P2(1)/c or P2~1~/n, is read as its digits.
  std::size_t out = 0;
  for (std::size_t k = 0; k < compact.size(); ++k) {
    const char c = compact[k];
    if (c == '(' || c == '~') {
      const char close = c == '(' ? ')' : '~';
      std::size_t end = k + 1;
      while (end < compact.size() && is_digit(compact[end])) ++end;
      if (end > k + 1 && end < compact.size() && compact[end] == close) {
        for (std::size_t d = k + 1; d < end; ++d) key.base[out++] = compact[d];
        k = end;
        continue;
      }
    }
    key.base[out++] = c;
  }
  return key;
}

/// The key with its choice as ":1" and so on, as a setting's whole symbol is held.
SymbolKey with_choice(const HermannMauguinKey& key) {
  SymbolKey whole = key.base;
  const std::size_t length = whole.trimmed().size();
  if (key.choice != ' ' && length + 2 <= whole.size()) {
    whole[length] = ':';
    whole[length + 1] = key.choice;
  }
  return whole;
}

/// A Hall symbol as it is compared: upper case, one blank between its words, none at its ends.
SymbolKey hall_key(std::string_view symbol) {
  SymbolKey key;
  std::size_t out = 0;
  bool blank = false;
  for (const char c : symbol) {
    if (c == ' ') {
      blank = out > 0;
      continue;
    }
    if (blank && out < key.size()) key[out++] = ' ';
    blank = false;
    if (out < key.size()) key[out++] = text::upper_case(c);
  }
  return key;
}

/// The short form "LX" of a monoclinic universal symbol "L 1 X 1" (one blank between its words), in
/// upper case: false for any other symbol.
bool short_monoclinic(std::string_view symbol, SymbolKey& key) {
  std::array<std::string_view, 5> words{};
  std::size_t count = 0;
  for (std::size_t start = 0; start <= symbol.size() && count < words.size();) {
    const std::size_t end = std::min(symbol.find(' ', start), symbol.size());
    words[count++] = symbol.substr(start, end - start);
    start = end + 1;
  }
  if (count != 4 || words[1] != "1" || words[3] != "1") return false;
  key.blank();
  std::size_t out = 0;
  for (const std::string_view word : {words[0], words[2]}) {
    for (const char c : word) {
      if (out < key.size()) key[out++] = text::upper_case(c);
    }
  }
  return true;
}

struct IndexEntry {
  SymbolKey key;
  std::uint16_t setting = 0;
};

bool key_before(const IndexEntry& a, const IndexEntry& b) { return a.key.view() < b.key.view(); }

/// The settings by every symbol that names them, sorted by key, so that a block's symbol is found in a
/// few comparisons.
template <std::size_t Capacity>
struct KeyIndex {
  std::array<IndexEntry, Capacity> entries{};
  std::size_t count = 0;

  void add(const SymbolKey& key, std::size_t setting) {
    if (count < entries.size()) entries[count++] = {key, static_cast<std::uint16_t>(setting)};
  }
  void sort() { std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count), key_before); }
  std::span<const IndexEntry> find(const SymbolKey& key) const {
    const auto first = entries.begin();
    const auto [from, to] =
        std::equal_range(first, first + static_cast<std::ptrdiff_t>(count), IndexEntry{key, 0}, key_before);
    return {from, to};
  }
};

/// At most three Hermann-Mauguin keys a setting: its whole symbol, the same without its choice, and
/// the short monoclinic form.
constexpr std::size_t max_settings = 530;

struct SymbolIndexes {
  KeyIndex<3 * max_settings> hermann_mauguin;
  KeyIndex<max_settings> hall;
};

const SymbolIndexes& symbol_indexes() {
  static const SymbolIndexes indexes = [] {
    SymbolIndexes built;
    const std::span<const SpaceGroupSetting> settings = space_group_settings();
    for (std::size_t s = 0; s < settings.size() && s < max_settings; ++s) {
      const std::string_view symbol = settings[s].hermann_mauguin;
      const HermannMauguinKey key = hermann_mauguin_key(symbol);
      built.hermann_mauguin.add(with_choice(key), s);
      if (key.choice != ' ') built.hermann_mauguin.add(key.base, s);
      SymbolKey short_form;
      if (short_monoclinic(symbol, short_form)) built.hermann_mauguin.add(short_form, s);
      built.hall.add(hall_key(settings[s].hall), s);
    }
    built.hermann_mauguin.sort();
    built.hall.sort();
    return built;
  }();
  return indexes;
}

/// The order of the settings found; 0 when they differ, save for an R symbol's two axes.
int order_of(std::span<const IndexEntry> found, int lattice_code) {
  if (found.empty()) return 0;
  const std::span<const SpaceGroupSetting> settings = space_group_settings();
  const SpaceGroupSetting& first = settings[found[0].setting];
  const bool one_order = std::all_of(found.begin(), found.end(), [&](const IndexEntry& entry) {
    return settings[entry.setting].order == first.order;
  });
  if (one_order) return first.order;
  if (found.size() != 2) return 0;
  const SpaceGroupSetting& second = settings[found[1].setting];
  const bool r_axes = first.number == second.number &&
                      ((first.hermann_mauguin.ends_with(":H") && second.hermann_mauguin.ends_with(":R")) ||
                       (first.hermann_mauguin.ends_with(":R") && second.hermann_mauguin.ends_with(":H")));
  if (!r_axes) return 0;
  const bool rhombohedral = std::abs(lattice_code) == 1;
  return first.hermann_mauguin.ends_with(":R") == rhombohedral ? first.order : second.order;
}

std::string_view without_end_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int named_group_order(std::string_view symbol, SymbolItem item, int lattice_code) {
  const SymbolIndexes& indexes = symbol_indexes();
  if (item == SymbolItem::hall) return order_of(indexes.hall.find(hall_key(symbol)), lattice_code);
  const HermannMauguinKey key = hermann_mauguin_key(symbol);
  if (key.choice != ' ') {
    const std::span<const IndexEntry> found = indexes.hermann_mauguin.find(with_choice(key));
    if (!found.empty()) return order_of(found, lattice_code);
  }
  return order_of(indexes.hermann_mauguin.find(key.base), lattice_code);
}

std::string group_order_warning(std::size_t file_order, std::string_view symbol, int symbol_order) {
  return std::string(group_order_message) + std::to_string(file_order) + std::string(group_order_symbol_message) +
         std::string(without_end_blanks(symbol)) + std::string(group_order_end_message) + std::to_string(symbol_order);
}

bool check_named_group(std::string_view symbol, SymbolItem item, const OperatorTable& operators, int lattice_code,
                       const SpaceGroup& group, platform::MessageSink& messages) {
  bool listed_operations = true;
  for (std::size_t slot = 1; slot < operators.operator_count && listed_operations; ++slot) {
    listed_operations = is_operation_of(group, operators.slots[slot].op);
  }
  const int symbol_order = named_group_order(symbol, item, lattice_code);
  if (symbol_order == 0) return listed_operations;
  const std::size_t file_order = distinct_operation_count(group);
  if (file_order == static_cast<std::size_t>(symbol_order)) return listed_operations;
  // The identity alone says nothing of the group, as for the centring warning.
  if (operators.operator_count > 1) messages.write_record(group_order_warning(file_order, symbol, symbol_order));
  return false;
}

}  // namespace symmetry
