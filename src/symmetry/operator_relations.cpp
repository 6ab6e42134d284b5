// Operator comparisons with a tolerance of 1e-6 and truncating remainders.
#include "symmetry/operator_relations.h"

#include <cmath>
#include <cstdlib>
#include <span>

namespace symmetry {

namespace {

// Strict absolute bound on coefficients and on remainders. A NaN compares false, so it never
// counts as a match in any test below.
constexpr float tolerance = 1e-6f;

constexpr float half = 0.5f;
constexpr float third = 1.0f / 3.0f;
constexpr float two_thirds = 2.0f / 3.0f;

constexpr std::array<Translation, 1> body_centring = {{{half, half, half}}};
// The second vector is the first negated, give or take whole cells, so a pair of centred copies
// matches whichever of the two comes first.
constexpr std::array<Translation, 2> rhombohedral_centring = {
    {{two_thirds, third, third}, {third, two_thirds, two_thirds}}};
constexpr std::array<Translation, 3> face_centring = {{{0, half, half}, {half, 0, half}, {half, half, 0}}};
constexpr std::array<Translation, 1> a_centring = {{{0, half, half}}};
constexpr std::array<Translation, 1> b_centring = {{{half, 0, half}}};
constexpr std::array<Translation, 1> c_centring = {{{half, half, 0}}};

// fmod keeps the sign of its argument, hence the fabs: 1.0 and -1.0 both leave 0 and pass, while
// -0.5 leaves -0.5 and fails.
bool is_whole(float value) { return std::fabs(std::fmod(value, 1.0f)) < tolerance; }

}  // namespace

std::span<const Translation> centring_vectors(int lattice) {
  // Indexed directly by lattice code, so the order of entries matters; 0 and 1 hold empty spans.
  // The spans view the constants above, which have static storage, so a returned span stays valid.
  static const std::array<std::span<const Translation>, 8> by_code = {std::span<const Translation>(),
                                                                      std::span<const Translation>(),
                                                                      body_centring,
                                                                      rhombohedral_centring,
                                                                      face_centring,
                                                                      a_centring,
                                                                      b_centring,
                                                                      c_centring};
  if (lattice < 0 || lattice >= static_cast<int>(by_code.size())) return {};
  return by_code[static_cast<std::size_t>(lattice)];
}

Translation translation_of(const SymmetryOperator& op) { return {op[0][3], op[1][3], op[2][3]}; }

bool same_rotation(const SymmetryOperator& a, const SymmetryOperator& b) {
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (!(std::fabs(a[r][c] - b[r][c]) < tolerance)) return false;
    }
  }
  return true;
}

bool opposite_rotation(const SymmetryOperator& a, const SymmetryOperator& b) {
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (!(std::fabs(a[r][c] + b[r][c]) < tolerance)) return false;
    }
  }
  return true;
}

bool opposite_translation(const Translation& t1, const Translation& t2) {
  for (std::size_t k = 0; k < 3; ++k) {
    // Inverting (R, t) through the origin gives (-R, -t), so partners have translations that
    // cancel up to whole cells, which is why the sum is tested.
    if (!is_whole(t1[k] + t2[k])) return false;
  }
  return true;
}

bool centring_related(const Translation& t1, const Translation& t2, int lattice) {
  for (const Translation& v : centring_vectors(lattice)) {
    bool whole = true;
    for (std::size_t k = 0; k < 3 && whole; ++k) whole = is_whole(t1[k] - t2[k] - v[k]);
    if (whole) return true;
  }
  return false;
}

// Slot i takes part as the earlier operator of a pair whether or not it is kept itself.
SymmSlots written_slots(int lattice_code, const OperatorTable& operators) {
  SymmSlots keep;
  // Entries past operator_count stay true as well, so a true entry alone does not mean that the
  // slot is in use.
  keep.fill(true);
  const int lattice = std::abs(lattice_code);
  const bool inversion_supplied = lattice_code > 0;
  const auto slot = [&](std::size_t n) -> const SymmetryOperator& { return operators.slots[n].op; };
  // Starting at slot 0 compares every later operator with the identity's slot too, and only the
  // later one of a pair is cleared, so the first stays as its representative.
  for (std::size_t i = 0; i < operators.operator_count; ++i) {
    const Translation t1 = translation_of(slot(i));
    for (std::size_t j = i + 1; j < operators.operator_count; ++j) {
      const SymmetryOperator& b = slot(j);
      const Translation t2 = translation_of(b);
      // With code 1 and x,y,z; -x,y+1/2,-z+1/2; -x,-y,-z; x,-y+1/2,z+1/2, the third is dropped as
      // the inversion. The fourth is dropped against the second: their rotations are opposite and
      // their translations sum to (0, 1, 1).
      const bool implied = same_rotation(b, identity_operator) ||
                           (inversion_supplied && same_rotation(b, negative_unit_operator)) ||
                           (inversion_supplied && opposite_rotation(slot(i), b) && opposite_translation(t1, t2)) ||
                           (lattice != 1 && same_rotation(slot(i), b) && centring_related(t1, t2, lattice));
      if (implied) keep[j] = false;
    }
  }
  return keep;
}

}  // namespace symmetry
