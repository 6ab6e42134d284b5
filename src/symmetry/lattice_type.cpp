// Lattice code: the letter of the symbol gives its magnitude, an inversion among the operators its sign.
#include "symmetry/lattice_type.h"

#include <cmath>
#include <string>

#include "symmetry/operator_relations.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

constexpr float length_tolerance = 0.01f;
constexpr float angle_tolerance = 0.1f;

bool rhombohedral_cell(const std::array<float, 6>& cell) {
  const auto close = [&](std::size_t i, std::size_t j, float tolerance) {
    return std::fabs(cell[i] - cell[j]) <= tolerance;
  };
  return close(0, 1, length_tolerance) && close(0, 2, length_tolerance) && close(1, 2, length_tolerance) &&
         close(3, 4, angle_tolerance) && close(3, 5, angle_tolerance) && close(4, 5, angle_tolerance);
}

// An inversion through a lattice point: the lattice then supplies -x, -y, -z itself. An inversion
// centre elsewhere (origin choice 1 of Fd-3m, Pn-3, ...) does not make the code positive, since
// the operators would then describe another group.
bool centrosymmetric(const OperatorTable& operators, int lattice) {
  constexpr Translation origin = {0.0f, 0.0f, 0.0f};
  for (std::size_t slot = 0; slot < operators.operator_count; ++slot) {
    const SymmetryOperator& op = operators.slots[slot].op;
    if (!same_rotation(op, negative_unit_operator)) continue;
    const Translation t = translation_of(op);
    if (opposite_translation(t, origin)) return true;
    if (lattice != 1 && centring_related(t, origin, lattice)) return true;
  }
  return false;
}

}  // namespace

int lattice_type(std::string_view symbol, const std::array<float, 6>& cell, const OperatorTable& operators,
                 platform::MessageSink& messages) {
  text::FixedText<space_group_symbol_length> work(symbol);
  text::make_upper(work);
  text::left_justify(work);
  if (work[0] == '-') {
    work[0] = ' ';  // a Hall symbol such as -P 2ybc
    text::left_justify(work);
  }
  const std::size_t letter = lattice_letters.find(work[0]);
  if (letter == std::string_view::npos) {
    messages.write_record(std::string(space_group_error_message) + std::string(work.view()));
    return 0;
  }
  int lattice = static_cast<int>(letter) + 1;
  if (lattice == 3 && rhombohedral_cell(cell)) lattice = 1;
  return centrosymmetric(operators, lattice) ? lattice : -lattice;
}

}  // namespace symmetry
