// Group operations formed from the operator table, the site symmetry and the group and cell checks.
#include "symmetry/space_group.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "symmetry/operator_relations.h"
#include "text/text_helpers.h"

namespace symmetry {

namespace {

constexpr float same_operation_tolerance = 0.0001f;
/// Products are compared more loosely: translations given to three decimals (0.333, 0.667) must
/// still close, while a wrong translation is off by a twelfth or more.
constexpr float product_tolerance = 0.01f;
constexpr float determinant_tolerance = 0.001f;
/// Within this distance (angstrom) an image of a position is the position itself.
constexpr float site_tolerance = 0.01f;
/// The part of the mean squared cell edge by which R^T G R may differ from G.
constexpr float metric_tolerance = 0.01f;
/// The most operations a space group has in a conventional cell (F m -3 m).
constexpr std::size_t largest_group = 192;

constexpr float degrees_to_radians = 3.14159265f / 180.0f;

/// The signed distance of a value from the nearest whole number: value - round(value), a half
/// rounded away from zero. Below 2^22 the whole part is cut off through an integer (both steps
/// exact), which spares a library call for every atom and operation.
float off_whole(float value) {
  if (!(std::fabs(value) < 4194304.0f)) return value - std::round(value);
  float fraction = value - static_cast<float>(static_cast<std::int32_t>(value));
  if (fraction >= 0.5f) {
    fraction -= 1.0f;
  } else if (fraction <= -0.5f) {
    fraction += 1.0f;
  }
  return fraction;
}

/// The squared length (angstrom squared) of a shift in fractional coordinates, with the metric g.
float squared_length(const std::array<float, 3>& shift, const CellMetric& g) {
  float squared = 0.0f;
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) squared = squared + shift[r] * g[r][c] * shift[c];
  }
  return squared;
}

/// Tells from one component of a shift that the image is farther from its site than the
/// tolerance, sparing the rest of the shift and its squared length.
///
/// An image whose shift has component s_i lies |s_i| planes of the lattice family parallel to the
/// other two edges away, and those planes are sqrt(det G / C_ii) apart (C_ii the cofactor of
/// G_ii): for a positive-definite G, s^T G s >= s_i^2 det G / C_ii. The float sum in
/// squared_length is off from s^T G s by at most 10.1 * 2^-24 * sum |s_r G_rc s_c|, which is below
/// 1.4e-6 * max G_ii, as each |s_r| <= 1/2 and each |G_rc| < max G_ii (underflow adds less than
/// 1e-43). So s_i^2 det G > (tol^2 + 1.4e-6 max G_ii) C_ii proves squared_length above tol^2; the
/// test asks for twice that. Anything nearer goes through squared_length. (A NaN in another
/// component makes squared_length NaN, which is not counted either.)
///
/// In double the cofactors are exact up to one rounding, so their signs are right; the determinant
/// is off by at most about 4e-15 max G_ii^3 and must exceed 1e-6 max G_ii^3. A cell that is not
/// symmetric, not clearly positive-definite, or so large that the float sum could overflow
/// (max G_ii >= 1e30) is never judged here.
class FarImageTest {
 public:
  explicit FarImageTest(const CellMetric& g) {
    if (!(g[0][1] == g[1][0] && g[0][2] == g[2][0] && g[1][2] == g[2][1])) return;
    const double g00 = g[0][0];
    const double g11 = g[1][1];
    const double g22 = g[2][2];
    const double g01 = g[0][1];
    const double g02 = g[0][2];
    const double g12 = g[1][2];
    const std::array<double, 3> cofactors = {g11 * g22 - g12 * g12, g00 * g22 - g02 * g02, g00 * g11 - g01 * g01};
    const double largest = std::max({g00, g11, g22});
    const double det = g00 * cofactors[0] - g01 * (g01 * g22 - g12 * g02) + g02 * (g01 * g12 - g11 * g02);
    if (!(g00 > 0.0 && g11 > 0.0 && g22 > 0.0 && cofactors[0] > 0.0 && cofactors[1] > 0.0 && cofactors[2] > 0.0 &&
          largest < 1e30 && det > 1e-6 * largest * largest * largest)) {
      return;
    }
    const double tolerance_squared = static_cast<double>(site_tolerance) * site_tolerance;
    const double error = 1.4e-6 * largest;
    for (std::size_t i = 0; i < 3; ++i) limits_[i] = 2.0 * (tolerance_squared + error) * cofactors[i];
    det_ = det;
  }

  /// True when the metric allows the test at all (it is then finite).
  bool usable() const { return det_ > 0.0; }

  /// True when a shift with this component along axis i is certainly farther than the tolerance;
  /// never for a NaN.
  bool beyond(std::size_t i, float component) const {
    const double s = component;
    return s * s * det_ > limits_[i];
  }

 private:
  double det_ = 0.0;  // 0 where the test is not usable: no shift is then beyond
  std::array<double, 3> limits_{1.0, 1.0, 1.0};
};

bool same_operation(const SymmetryOperator& a, const SymmetryOperator& b, float tolerance) {
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (!(std::fabs(a[r][c] - b[r][c]) <= tolerance)) return false;
    }
    if (!(std::fabs(off_whole(a[r][3] - b[r][3])) <= tolerance)) return false;
  }
  return true;
}

/// a after b: rotation A B, translation A t_b + t_a.
SymmetryOperator product(const SymmetryOperator& a, const SymmetryOperator& b) {
  SymmetryOperator p{};
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      float sum = c == 3 ? a[r][3] : 0.0f;
      for (std::size_t k = 0; k < 3; ++k) sum = sum + a[r][k] * b[k][c];
      p[r][c] = sum;
    }
  }
  return p;
}

float determinant(const SymmetryOperator& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool holds(const SpaceGroup& group, const SymmetryOperator& op, float tolerance) {
  for (std::size_t i = 0; i < group.operation_count; ++i) {
    if (same_operation(group.operations[i], op, tolerance)) return true;
  }
  return false;
}

void add_once(SpaceGroup& group, const SymmetryOperator& op) {
  if (group.operation_count == SpaceGroup::max_operations || holds(group, op, same_operation_tolerance)) return;
  group.operations[group.operation_count++] = op;
}

/// The operator with every row negated: the inversion through the origin after it.
SymmetryOperator inverted(SymmetryOperator op) {
  for (auto& row : op) {
    for (float& element : row) element = -element;
  }
  return op;
}

/// Places of operations in a SpaceGroup.
using OperationIndices = std::array<std::uint16_t, SpaceGroup::max_operations>;
static_assert(SpaceGroup::max_operations <= 65536);

/// The order of the group generated by the operations kept[0] to kept[count - 1]: products of
/// members join while they are operations of the group (within the product tolerance), and a
/// product the group lacks is left out. Near a special position only some operations of its site
/// symmetry map the site within the tolerance (in P 4, 0.007 A from the fourfold axis, the two
/// fourfold turns but not their square); their products fill in the rest.
///
/// The operations are taken in turn; one that is no member yet becomes a generator. The members
/// are kept closed under multiplication on the right by every generator so far: a new generator
/// multiplies the members held before it, and every member added after it multiplies every
/// generator. So each product is formed once, and there are at most log2 of the order generators.
/// Nothing is added to a site kept by every operation, nor in a set of more than 192 operations,
/// which is no group (forms_a_group): that bounds the work for a file made to cost it.
std::size_t generated_group_order(const SpaceGroup& group, const OperationIndices& kept, std::size_t count) {
  if (count == group.operation_count || group.operation_count > largest_group) return count;
  OperationIndices members;  // only the first `member_count` are read
  OperationIndices generators;
  std::array<bool, SpaceGroup::max_operations> is_member{};
  std::size_t member_count = 0;
  std::size_t generator_count = 0;
  const auto operation = [&](std::uint16_t index) -> const SymmetryOperator& { return group.operations[index]; };
  const auto join = [&](std::uint16_t index) {
    if (is_member[index]) return;
    is_member[index] = true;
    members[member_count++] = index;
  };
  // The operation of the group that a product is, if any.
  const auto join_product = [&](std::uint16_t a, std::uint16_t b) {
    const SymmetryOperator p = product(operation(a), operation(b));
    for (std::size_t k = 0; k < group.operation_count; ++k) {
      if (!same_operation(group.operations[k], p, product_tolerance)) continue;
      join(static_cast<std::uint16_t>(k));
      return;
    }
  };
  for (std::size_t g = 0; g < count; ++g) {
    const std::uint16_t generator = kept[g];
    if (is_member[generator]) continue;
    generators[generator_count++] = generator;
    const std::size_t held = member_count;
    join(generator);
    for (std::size_t m = 0; m < held; ++m) join_product(members[m], generator);
    for (std::size_t m = held; m < member_count; ++m) {
      for (std::size_t j = 0; j < generator_count; ++j) join_product(members[m], generators[j]);
    }
  }
  return member_count;
}

std::string_view without_end_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CellMetric cell_metric(const std::array<float, 6>& cell) {
  const float a = cell[0];
  const float b = cell[1];
  const float c = cell[2];
  const float cos_alpha = std::cos(cell[3] * degrees_to_radians);
  const float cos_beta = std::cos(cell[4] * degrees_to_radians);
  const float cos_gamma = std::cos(cell[5] * degrees_to_radians);
  return {{{a * a, a * b * cos_gamma, a * c * cos_beta},
           {a * b * cos_gamma, b * b, b * c * cos_alpha},
           {a * c * cos_beta, b * c * cos_alpha, c * c}}};
}

const SiteSymmetry& SiteSymmetry::general_positions() {
  static const SiteSymmetry general = [] {
    SiteSymmetry symmetry;
    symmetry.group.operation_count = 1;
    symmetry.group.operations[0] = identity_operator;
    symmetry.metric = cell_metric({1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f});
    return symmetry;
  }();
  return general;
}

void form_space_group(const OperatorTable& operators, int lattice_code, SpaceGroup& group) {
  group.operation_count = 0;
  const std::span<const Translation> centrings = centring_vectors(std::abs(lattice_code));
  for (std::size_t slot = 0; slot < operators.operator_count; ++slot) {
    // Slot 1 stands for the identity, which has no record of its own.
    const SymmetryOperator& op = slot == 0 ? identity_operator : operators.slots[slot].op;
    if (slot != 0 && !operators.slots[slot].symm) continue;
    for (std::size_t shift = 0; shift <= centrings.size(); ++shift) {
      SymmetryOperator centred = op;
      if (shift > 0) {
        for (std::size_t r = 0; r < 3; ++r) centred[r][3] = centred[r][3] + centrings[shift - 1][r];
      }
      add_once(group, centred);
      if (lattice_code > 0) add_once(group, inverted(centred));
    }
  }
}

int site_symmetry_order(const SiteSymmetry& symmetry, const std::array<float, 3>& position) {
  const SpaceGroup& group = symmetry.group;
  const CellMetric& g = symmetry.metric;
  const FarImageTest far(g);
  // The operations that keep the site, by their place in the group; only the first `order` are
  // ever read, so the table is left uninitialised.
  OperationIndices kept;
  std::size_t order = 0;
  std::size_t first = 0;
  // The identity (a copy of it, byte for byte, as form_space_group puts first) maps a site with
  // finite coordinates onto itself exactly: its shift is 0, and so is the squared length in a
  // finite metric, which far.usable() ensures.
  if (far.usable() && std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]) &&
      group.operation_count > 0 &&
      std::memcmp(&group.operations[0], &identity_operator, sizeof identity_operator) == 0) {
    kept[0] = 0;
    order = 1;
    first = 1;
  }
  for (std::size_t i = first; i < group.operation_count; ++i) {
    const SymmetryOperator& op = group.operations[i];
    std::array<float, 3> shift{};
    bool far_away = false;
    for (std::size_t r = 0; r < 3 && !far_away; ++r) {
      float image = op[r][3];
      for (std::size_t c = 0; c < 3; ++c) image = image + op[r][c] * position[c];
      shift[r] = off_whole(image - position[r]);
      far_away = far.beyond(r, shift[r]);
    }
    if (!far_away && squared_length(shift, g) <= site_tolerance * site_tolerance) {
      kept[order++] = static_cast<std::uint16_t>(i);
    }
  }
  // A general position keeps the identity alone; only a special one needs the closure.
  if (order > 1) order = generated_group_order(group, kept, order);
  return order > 0 ? static_cast<int>(order) : 1;  // at most max_operations: fits an int
}

bool forms_a_group(const SpaceGroup& group) {
  if (group.operation_count > largest_group) return false;
  for (std::size_t i = 0; i < group.operation_count; ++i) {
    const float det = determinant(group.operations[i]);
    if (!(std::fabs(std::fabs(det) - 1.0f) <= determinant_tolerance)) return false;
  }
  for (std::size_t i = 0; i < group.operation_count; ++i) {
    for (std::size_t j = 0; j < group.operation_count; ++j) {
      const SymmetryOperator p = product(group.operations[i], group.operations[j]);
      if (!holds(group, p, product_tolerance)) return false;
    }
  }
  return true;
}

bool is_operation_of(const SpaceGroup& group, const SymmetryOperator& op) {
  return holds(group, op, product_tolerance);
}

std::size_t distinct_operation_count(const SpaceGroup& group) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < group.operation_count; ++i) {
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j) {
      earlier = same_operation(group.operations[j], group.operations[i], product_tolerance);
    }
    if (!earlier) ++count;
  }
  return count;
}

bool suits_cell(const SymmetryOperator& op, const CellMetric& metric) {
  const float allowed = metric_tolerance * ((metric[0][0] + metric[1][1] + metric[2][2]) / 3.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      // (R^T G R)[i][j] = sum over k, l of R[k][i] G[k][l] R[l][j]
      float kept = 0.0f;
      for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t l = 0; l < 3; ++l) kept = kept + op[k][i] * metric[k][l] * op[l][j];
      }
      if (!(std::fabs(kept - metric[i][j]) <= allowed)) return false;
    }
  }
  return true;
}

bool warn_on_symmetry(const SiteSymmetry& symmetry, const OperatorTable& operators, platform::MessageSink& messages) {
  return warn_on_symmetry(symmetry, operators, forms_a_group(symmetry.group), messages);
}

bool warn_on_symmetry(const SiteSymmetry& symmetry, const OperatorTable& operators, bool group,
                      platform::MessageSink& messages) {
  if (!group) messages.write_record(not_a_group_message);
  for (std::size_t slot = 1; slot < operators.operator_count; ++slot) {
    if (suits_cell(operators.slots[slot].op, symmetry.metric)) continue;
    const std::string_view text = without_end_blanks(operators.slots[slot].text.view());
    messages.write_record(std::string(unsuitable_operator_message) + std::string(text) +
                          std::string(unsuitable_operator_end_message));
    break;
  }
  return group;
}

}  // namespace symmetry
