// Test helpers: space groups built from generators with exact integer arithmetic, and their
// operators written as equivalent-position texts the way CIFs give them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "symmetry/operator_table.h"

namespace symmetry {

namespace space_groups {

// Translations in 24ths, which hold halves, thirds, quarters, sixths, eighths and twelfths.
constexpr int grid = 24;

struct Op {
  std::array<std::array<int, 3>, 3> m{};
  std::array<int, 3> t{};  // 0 to 23
  bool operator==(const Op&) const = default;
  // Ordered by the rotation, then the translation (std::array has no <=> in every library).
  bool operator<(const Op& other) const { return m != other.m ? m < other.m : t < other.t; }
};

inline int wrap(int t) { return ((t % grid) + grid) % grid; }

inline Op compose(const Op& a, const Op& b) {
  Op c;
  for (int i = 0; i < 3; ++i) {
    int t = a.t[i];
    for (int j = 0; j < 3; ++j) {
      t += a.m[i][j] * b.t[j];
      for (int k = 0; k < 3; ++k) c.m[i][j] += a.m[i][k] * b.m[k][j];
    }
    c.t[i] = wrap(t);
  }
  return c;
}

inline Op make(std::array<std::array<int, 3>, 3> m, std::array<int, 3> t = {0, 0, 0}) {
  Op op{m, t};
  for (int& x : op.t) x = wrap(x);
  return op;
}

inline const Op identity = make({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
inline const Op inversion = make({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}});

inline Op translation(std::array<int, 3> t) { return make(identity.m, t); }
inline Op negated(const Op& op) { return compose(inversion, op); }
inline Op shifted(const Op& op, std::array<int, 3> v) { return compose(translation(v), op); }

/// Every product of the generators, translations taken modulo 1.
inline std::set<Op> closure(const std::vector<Op>& generators) {
  std::set<Op> group = {identity};
  std::vector<Op> frontier = {identity};
  while (!frontier.empty()) {
    std::vector<Op> next;
    for (const Op& a : frontier) {
      for (const Op& g : generators) {
        const Op c = compose(g, a);
        if (group.insert(c).second) next.push_back(c);
      }
    }
    frontier = std::move(next);
  }
  return group;
}

inline const std::vector<std::array<int, 3>> face_centring = {{0, 12, 12}, {12, 0, 12}, {12, 12, 0}};

inline bool proper(const Op& op) {
  const auto& m = op.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]) >
         0;
}

/// A space group listed as tables list it: one operator per rotation part (the identity first,
/// then the proper rotations, then the improper ones, each as the exact partner -R, -t of its
/// proper one when the group holds it), then that list shifted by each centring vector in turn.
inline std::vector<Op> table_order(const std::set<Op>& group, const std::vector<std::array<int, 3>>& centring) {
  using Matrix = std::array<std::array<int, 3>, 3>;
  std::map<Matrix, Op> smallest;  // the set is ordered by matrix, then translation
  for (const Op& op : group) smallest.emplace(op.m, op);
  std::vector<Op> representatives = {identity};
  for (const auto& [m, op] : smallest) {
    if (proper(op) && op != identity) representatives.push_back(op);
  }
  std::set<Matrix> listed_improper;
  const std::size_t proper_count = representatives.size();
  for (std::size_t i = 0; i < proper_count; ++i) {
    const Op partner = negated(representatives[i]);
    const auto found = smallest.find(partner.m);
    if (found == smallest.end()) continue;
    representatives.push_back(group.count(partner) ? partner : found->second);
    listed_improper.insert(partner.m);
  }
  for (const auto& [m, op] : smallest) {
    if (!proper(op) && !listed_improper.count(m)) representatives.push_back(op);
  }
  std::vector<Op> listed = representatives;
  for (const auto& v : centring) {
    for (const Op& op : representatives) listed.push_back(shifted(op, v));
  }
  return listed;
}

/// Each operator followed at once by its centred copies, as some files list them.
inline std::vector<Op> interleaved_order(const std::vector<Op>& table, std::size_t centring_count) {
  const std::size_t n = table.size() / (centring_count + 1);
  std::vector<Op> listed;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t c = 0; c <= centring_count; ++c) listed.push_back(table[c * n + i]);
  }
  return listed;
}

inline std::string fraction(int t) {
  const int g = std::gcd(t, grid);
  return std::to_string(t / g) + "/" + std::to_string(grid / g);
}

/// The operator as a CIF writes it, such as -y+1/4,x+3/4,z.
inline std::string text_of(const Op& op) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += ',';
    std::string row;
    for (int j = 0; j < 3; ++j) {
      if (op.m[i][j] == 0) continue;
      if (op.m[i][j] < 0) {
        row += '-';
      } else if (!row.empty()) {
        row += '+';
      }
      row += "xyz"[j];
    }
    if (op.t[i] != 0) {
      row += '+';
      row += fraction(op.t[i]);
    }
    text += row;
  }
  return text;
}

inline std::vector<std::string> texts_of(const std::vector<Op>& ops) {
  std::vector<std::string> texts;
  for (const Op& op : ops) texts.push_back(text_of(op));
  return texts;
}

/// A parsed operator on the exact grid (its translation rounded to 24ths).
inline Op from_operator(const SymmetryOperator& op) {
  Op exact;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) exact.m[i][j] = static_cast<int>(std::lround(op[i][j]));
    exact.t[i] = wrap(static_cast<int>(std::lround(op[i][3] * grid)));
  }
  return exact;
}

// Generators, with translations in 24ths.
inline const Op four_z = make({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
inline const Op three_diagonal = make({{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}});
inline const Op two_x = make({{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}});

/// F m -3 m: 192 operators.
inline std::set<Op> fm3m() {
  std::vector<Op> generators = {four_z, three_diagonal, inversion};
  for (const auto& v : face_centring) generators.push_back(translation(v));
  return closure(generators);
}

/// F d -3 m in origin choice 1 (Hall symbol F 4d 2 3 -1d): the inversion centre at 1/8, 1/8, 1/8.
inline std::set<Op> fd3m_origin_1() {
  std::vector<Op> generators = {make(four_z.m, {6, 6, 6}), two_x, three_diagonal, make(inversion.m, {6, 6, 6})};
  for (const auto& v : face_centring) generators.push_back(translation(v));
  return closure(generators);
}

/// F d -3 m in origin choice 2: origin choice 1 with the origin moved to the inversion centre.
inline std::set<Op> fd3m_origin_2() {
  const std::array<int, 3> p = {3, 3, 3};  // 1/8, 1/8, 1/8
  std::set<Op> moved;
  for (const Op& op : fd3m_origin_1()) {
    Op m = op;
    for (int i = 0; i < 3; ++i) {
      int t = op.t[i] - p[i];
      for (int j = 0; j < 3; ++j) t += op.m[i][j] * p[j];
      m.t[i] = wrap(t);
    }
    moved.insert(m);
  }
  return moved;
}

}  // namespace space_groups

}  // namespace symmetry
