// The card on which one equivalent-position text is parsed, and its split into items.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/fixed_text.h"

namespace symmetry {

/// An equivalent-position text is read up to its 66th character (archives write decimals).
inline constexpr std::size_t operator_text_length = 66;

/// A line of 148 characters: a blank control column, "SYMM" and two blanks, the text from
/// position 8. Positions are 1-based; only positions up to 145 are ever scanned.
inline constexpr int card_length = 148;
inline constexpr int card_last_scanned = 145;
inline constexpr int card_text_start = 8;
inline constexpr int card_text_length = static_cast<int>(operator_text_length);
using Card = std::array<char, card_length>;

/// The character at 1-based position `position` of the card.
inline char card_at(const Card& card, int position) { return card[static_cast<std::size_t>(position - 1)]; }

/// The card of a text: the keyword line with the first 66 characters of `text`, blank-padded.
Card make_card(std::string_view text);

inline constexpr int max_card_items = 20;
inline constexpr int max_card_item_length = 20;

/// The items of a card: blank-separated words, a comma at the start of an item being an item of
/// its own. At most 20 items; lengths are limited to 20. Item 1 is the keyword.
struct CardItems {
  int count = 0;
  std::array<int, max_card_items> starts{};
  std::array<int, max_card_items> lengths{};
};

/// Splits card positions 2 to 145 into items.
CardItems split_card_items(const Card& card);

}  // namespace symmetry
