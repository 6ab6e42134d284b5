// The settings of the standard space-group list: each setting's symbols and its number of operations.
#pragma once

#include <span>
#include <string_view>

namespace symmetry {

struct SpaceGroupSetting {
  /// The space-group number, 1 to 230.
  int number = 0;
  /// The universal Hermann-Mauguin symbol, with " :1", " :2", " :H" or " :R" where the group has that
  /// choice: "P 1 21/c 1", "P 4/n m m :1", "R 3 :H".
  std::string_view hermann_mauguin;
  /// The Hall symbol: "-P 2ybc", "P 3*".
  std::string_view hall;
  /// The number of operations in the conventional cell, centrings included.
  int order = 0;
};

/// The 530 settings, in the list's order (space_group_settings.cpp, made by tools/space_group_settings.py).
std::span<const SpaceGroupSetting> space_group_settings();

}  // namespace symmetry
