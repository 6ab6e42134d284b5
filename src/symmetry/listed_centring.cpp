// The lattice translations an operator list holds, against the centring vectors of its lattice code.
#include "symmetry/listed_centring.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "symmetry/lattice_type.h"
#include "symmetry/operator_relations.h"

namespace symmetry {

namespace {

/// Translations written as 0.3333 still count as a third.
constexpr float translation_tolerance = 0.0001f;

/// Each component of a - b lies within the tolerance of a whole number.
bool same_modulo_one(const Translation& a, const Translation& b) {
  for (std::size_t k = 0; k < 3; ++k) {
    const float difference = a[k] - b[k];
    if (!(std::fabs(difference - std::round(difference)) <= translation_tolerance)) return false;
  }
  return true;
}

}  // namespace

bool lacks_centring_translations(const OperatorTable& operators, int lattice_code) {
  const std::span<const Translation> centrings = centring_vectors(std::abs(lattice_code));
  if (centrings.empty() || operators.operator_count <= 1) return false;
  // Every lattice code's centring vectors hold their own negatives (modulo 1), so the order of
  // the two operators does not matter.
  std::array<bool, 3> held{};
  constexpr Translation none = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < operators.operator_count; ++i) {
    const SymmetryOperator& a = operators.slots[i].op;
    const Translation ta = translation_of(a);
    for (std::size_t j = i + 1; j < operators.operator_count; ++j) {
      const SymmetryOperator& b = operators.slots[j].op;
      if (!same_rotation(a, b)) continue;
      const Translation tb = translation_of(b);
      const Translation difference = {tb[0] - ta[0], tb[1] - ta[1], tb[2] - ta[2]};
      if (same_modulo_one(difference, none)) continue;  // a duplicate
      bool centring = false;
      for (std::size_t v = 0; v < centrings.size(); ++v) {
        if (!same_modulo_one(difference, centrings[v])) continue;
        held[v] = true;
        centring = true;
      }
      // A translation the lattice code does not have: the list describes more than the letter.
      if (!centring) return false;
    }
  }
  for (std::size_t v = 0; v < centrings.size(); ++v) {
    if (!held[v]) return true;
  }
  return false;
}

std::string missing_centring_warning(int lattice_code) {
  const auto letter = static_cast<std::size_t>(std::abs(lattice_code) - 1);
  if (letter >= lattice_letters.size()) return {};
  return std::string(missing_centring_message) + std::string(lattice_letters.substr(letter, 1)) +
         std::string(missing_centring_end_message);
}

}  // namespace symmetry
