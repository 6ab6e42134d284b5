// Building the card of an equivalent-position text and splitting it into items.
#include "symmetry/operator_card.h"

#include <algorithm>

namespace symmetry {

Card make_card(std::string_view text) {
  Card card;
  card.fill(' ');
  constexpr std::string_view keyword = "SYMM  ";
  std::copy(keyword.begin(), keyword.end(), card.begin() + 1);
  const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(card_text_length));
  std::copy_n(text.begin(), kept, card.begin() + (card_text_start - 1));
  return card;
}

CardItems split_card_items(const Card& card) {
  CardItems items;
  int position = 2;
  while (position <= card_last_scanned) {
    const char c = card_at(card, position);
    if (c == ' ') {
      ++position;
      continue;
    }
    if (items.count == max_card_items) break;  // a 21st item ends the scan; the count stays 20
    const auto index = static_cast<std::size_t>(items.count++);
    items.starts[index] = position;
    if (c == ',') {
      items.lengths[index] = 0;
      ++position;
      continue;
    }
    int end = position;
    while (end <= card_last_scanned && card_at(card, end) != ' ' && card_at(card, end) != ',') ++end;
    items.lengths[index] = std::min(end - position, max_card_item_length);
    position = end + 1;  // the blank or comma that ended the item is passed over
  }
  return items;
}

}  // namespace symmetry
