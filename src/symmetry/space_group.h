// The space group an instruction file describes, the symmetry of a site in it, and whether its
// operators form a group that suits the cell.
#pragma once

#include <array>
#include <cstddef>

#include "platform/message_sink.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_table.h"

namespace symmetry {

/// The cell's metric tensor G (angstrom squared): G[i][j] is the dot product of cell edges i and j.
using CellMetric = std::array<std::array<float, 3>, 3>;

/// G of the cell a, b, c (angstrom), alpha, beta, gamma (degrees), in float.
CellMetric cell_metric(const std::array<float, 6>& cell);

/// The operations of the group that the LATT and SYMM records describe: the identity and the
/// operators that have SYMM records, each combined with every centring translation of the lattice
/// code and, for a positive code, with the inversion through the origin. An operation whose
/// rotation and translation (modulo 1) agree with an earlier one within 0.0001 in every element is
/// held once, so an operator listed twice, or x+0.6667 beside x+2/3, counts once.
struct SpaceGroup {
  /// Every slot times four centrings times the inversion: the table can never overflow.
  static constexpr std::size_t max_operations = OperatorTable::max_operators * 8;

  std::size_t operation_count = 0;
  std::array<SymmetryOperator, max_operations> operations{};
};

/// The group with its cell, as the atom section measures site symmetry with it.
struct SiteSymmetry {
  SpaceGroup group;
  CellMetric metric{};

  /// The identity alone in a cubic cell of 1 angstrom: every site is a general position.
  static const SiteSymmetry& general_positions();
};

/// Fills `group` from the operator table and the signed lattice code, taking the operators whose
/// slots are marked for a SYMM record.
void form_space_group(const OperatorTable& operators, int lattice_code, SpaceGroup& group);

/// The order of the site symmetry of `position` (fractional): the operations of the group that map
/// it onto itself, give or take whole lattice translations, within 0.01 angstrom measured with the
/// cell's metric, and every product of them that is an operation of the group. Near a special
/// position some operations of its symmetry keep the site within the tolerance and their products
/// may not (0.007 A from a fourfold axis the quarter turns do, the half turn does not): the order
/// is still that of a group. At least 1 (the identity), 1 for a general position.
int site_symmetry_order(const SiteSymmetry& symmetry, const std::array<float, 3>& position);

/// Tells from one component of a shift that the image is farther from its site than the 0.01 A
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
  explicit FarImageTest(const CellMetric& g);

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

/// site_symmetry_order for the sites of one group and cell: what the group and the cell alone
/// decide (the far-image test, whether the group opens with the identity) is worked out once.
/// The symmetry must outlive it and stay as it was.
class SiteOrders {
 public:
  explicit SiteOrders(const SiteSymmetry& symmetry);

  /// site_symmetry_order(symmetry, position).
  int order_of(const std::array<float, 3>& position) const;

 private:
  const SiteSymmetry& symmetry_;
  FarImageTest far_;
  bool identity_first_;
};

/// True when every operation has a rotation of determinant 1 or -1 (within 0.001) and the product
/// of any two is an operation of the group, give or take whole lattice translations (within 0.01
/// in every element, beyond the rounding of translations given to three decimals). A set of more than 192
/// operations, more than any space group has in a conventional cell, is no group.
bool forms_a_group(const SpaceGroup& group);

/// True when `op` is an operation of the group, give or take whole lattice translations (within 0.01
/// in every element, as forms_a_group compares products).
bool is_operation_of(const SpaceGroup& group, const SymmetryOperator& op);

/// The number of operations of the group that differ from every earlier one by more than 0.01 in
/// some element (translations modulo 1): the operations a symbol's order counts, even where
/// translations given to three decimals (0.333 beside 1/3) are held apart.
std::size_t distinct_operation_count(const SpaceGroup& group);

/// True when the rotation R of the operator keeps the metric: no element of R^T G R - G exceeds 1 %
/// of the mean of a^2, b^2 and c^2 in magnitude.
bool suits_cell(const SymmetryOperator& op, const CellMetric& metric);

inline constexpr std::string_view not_a_group_message = " Warning: the symmetry operators do not form a group";
inline constexpr std::string_view unsuitable_operator_message = " Warning: symmetry operator ";
inline constexpr std::string_view unsuitable_operator_end_message = " does not suit the cell";

/// The warnings on the group and the cell, each at most once and in this order: the operators do not
/// form a group; the first operator of the table (slots after the identity) that does not suit the
/// cell, named by its slot's text as the CIF gives it, without blanks at its ends. Returns whether
/// the operations form a group: false when the first warning was written.
bool warn_on_symmetry(const SiteSymmetry& symmetry, const OperatorTable& operators, platform::MessageSink& messages);

/// As above, with forms_a_group(symmetry.group) given as `forms_group`, where it is already known.
bool warn_on_symmetry(const SiteSymmetry& symmetry, const OperatorTable& operators, bool forms_group,
                      platform::MessageSink& messages);

}  // namespace symmetry
