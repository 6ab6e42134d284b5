// CIF texts for the micro-benchmarks.
#include "synthetic_cif.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace bench {

namespace {

/// A small fixed-seed generator, so that every run sees the same text.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  // The top 53 bits divided by 2^53 give an exact double from 0 up to but not including 1.
  double unit() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  // Runs from 1 to 9, so an uncertainty in brackets is never 0: a unit of 0.05 gives 1 and 0.95
  // gives 9.
  int digit() { return 1 + static_cast<int>(unit() * 9.0); }

 private:
  std::uint64_t state_;
};

// A formatted row must stay under 160 characters, because snprintf returns the untruncated length
// and that many are copied.
void append(std::string& out, const char* format, auto... values) {
  char line[160];
  const int n = std::snprintf(line, sizeof line, format, values...);
  out.append(line, static_cast<std::size_t>(n));
}

}  // namespace

std::string structure_block(const std::string& name, int atoms) {
  Numbers rng(std::hash<std::string>{}(name));
  std::string out = "data_" + name + "\n";
  out += "_symmetry_space_group_name_H-M    'P 21/c'\n";
  out += "loop_\n _symmetry_equiv_pos_as_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n";
  out += "_cell_length_a 12.3456(7)\n_cell_length_b 9.8765(5)\n_cell_length_c 21.0123(11)\n";
  out += "_cell_angle_alpha 90\n_cell_angle_beta 101.234(3)\n_cell_angle_gamma 90\n";
  out += "_cell_formula_units_Z 4\n_diffrn_radiation_wavelength 0.71073\n";
  // Counts for the default 300 atoms: ten rounds of the 30 letters in kinds hold 160 C, 120 H, 10
  // N and 10 O, times the Z of 4. Another atom count leaves them unchanged.
  out += "loop_\n _atom_type_symbol\n _atom_type_number_in_cell\n C 640\n H 480\n N 40\n O 40\n";
  out += "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n";
  out += " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_occupancy\n";
  const std::string kinds = "CCCCCCCCCCCCCCCCHHHHHHHHHHHHNO";
  for (int i = 0; i < atoms; ++i) {
    const char kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
    append(out, "%c%d %c %.5f(%d) %.5f(%d) %.5f(%d) 0.0%d(3) 1\n", kind, i + 1, kind, rng.unit(), rng.digit(),
           rng.unit(), rng.digit(), rng.unit(), rng.digit(), 100 + static_cast<int>(rng.unit() * 900));
  }
  out += "loop_\n _atom_site_aniso_label\n _atom_site_aniso_U_11\n _atom_site_aniso_U_22\n";
  out += " _atom_site_aniso_U_33\n _atom_site_aniso_U_23\n _atom_site_aniso_U_13\n _atom_site_aniso_U_12\n";
  for (int i = 0; i < atoms; ++i) {
    const char kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
    // Skipping H leaves gaps in the numbering, as from C16 to N29, so that i + 1 still matches the
    // site labels.
    if (kind == 'H') continue;
    append(out, "%c%d", kind, i + 1);
    for (int u = 0; u < 3; ++u) append(out, " %.4f(5)", 0.01 + rng.unit() * 0.03);
    // Off-diagonal terms stay within 0.002 while diagonal ones are at least 0.01, so the matrix is
    // positive definite.
    for (int u = 0; u < 3; ++u) append(out, " %.4f(5)", rng.unit() * 0.004 - 0.002);
    out += '\n';
  }
  return out;
}

std::string reflections(int rows) {
  Numbers rng(static_cast<std::uint64_t>(rows));
  std::string out = "_kavel_hkl_file\n;\n";
  for (int i = 0; i < rows; ++i) {
    // The first index changes every row, the second every 41 and the third every 1271 (41 * 31):
    // row 1271 gives -20 -15 -29. Triples repeat after 77,531 rows. The padding also keeps a
    // semicolon from starting a line, which would end the field.
    append(out, "%4d%4d%4d%8.2f%8.2f\n", i % 41 - 20, (i / 41) % 31 - 15, i / 1271 % 61 - 30, rng.unit() * 9000,
           rng.unit() * 90);
  }
  out += ";\n";
  out += "loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_meas\n _refln_F_squared_sigma\n";
  for (int i = 0; i < rows; ++i) {
    append(out, "%d %d %d %.2f %.2f\n", i % 41 - 20, (i / 41) % 31 - 15, i / 1271 % 61 - 30, rng.unit() * 9000,
           rng.unit() * 90);
  }
  return out;
}

std::string many_blocks(int blocks) {
  std::string out;
  char name[16];
  for (int k = 1; k <= blocks; ++k) {
    // Seven digits make k = 1 the b0000001 of first_block_name, where the block scan benchmark
    // starts.
    std::snprintf(name, sizeof name, "b%07d", k);
    out += structure_block(name);
  }
  return out;
}

}  // namespace bench
