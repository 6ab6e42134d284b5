// The atoms of a block by a key of their label: the first atom of each key, and for each atom the
// next one of its key, so that a label is matched once instead of against every atom.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "composition/atom_sites.h"

namespace composition {

/// `Key` is the first sizeof(Key) characters of a label, as one number.
template <typename Key>
class AtomIndex {
 public:
  /// No atom: what first() and next() give at the end.
  static constexpr std::size_t none = SIZE_MAX;

  static Key key_of(std::string_view label) {
    Key key = 0;
    std::memcpy(&key, label.data(), sizeof key);
    return key;
  }

  /// Adds atom `atom`, taking atoms in order, so that first() is the earliest atom of each key.
  void add(Key key, std::size_t atom) {
    const std::size_t slot = find_slot(key);
    if (slots_[slot] == 0) {
      slots_[slot] = static_cast<std::int16_t>(atom + 1);
      keys_[slot] = key;
      last_[slot] = static_cast<std::int16_t>(atom);
    } else {
      next_[static_cast<std::size_t>(last_[slot])] = static_cast<std::int16_t>(atom);
      last_[slot] = static_cast<std::int16_t>(atom);
    }
    next_[atom] = -1;
  }
  /// The earliest atom of the key, or none.
  std::size_t first(Key key) const { return as_atom(slots_[find_slot(key)] - 1); }
  /// The next atom of the same key after `atom`, or none.
  std::size_t next(std::size_t atom) const { return as_atom(next_[atom]); }

 private:
  static constexpr std::size_t size = 1024;  // more than three slots an atom: probes stay short
  static constexpr int hash_bits = 10;       // the top bits of the product, one slot number each
  static_assert(size == std::size_t{1} << hash_bits, "every hash is a slot and every slot a hash");
  static_assert(size > 3 * AtomSites::max_atoms, "the table never fills");
  static_assert(AtomSites::max_atoms < INT16_MAX, "atom numbers fit the slots' width");

  static std::size_t as_atom(int stored) { return stored < 0 ? none : static_cast<std::size_t>(stored); }

  std::size_t find_slot(Key key) const {
    std::size_t slot =
        static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> (64 - hash_bits));
    while (slots_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & (size - 1);
    return slot;
  }

  std::array<std::int16_t, size> slots_{};  // atom + 1 of the first atom of the key; 0 for none
  std::array<Key, size> keys_{};
  std::array<std::int16_t, size> last_{};
  std::array<std::int16_t, AtomSites::max_atoms> next_{};
};

}  // namespace composition
