#!/usr/bin/env python3
"""Writes big but valid CIFs for the benchmark (every line at most 80 characters).

  generate_cif.py big N FILE     one complete block, then a reflection text field of N lines
                                 and a _refln loop of N rows
  generate_cif.py blocks K FILE  K complete blocks without the big parts
"""
import math
import random
import sys


def structure_block(out, name, atoms=300):
    """A complete small-molecule block: cell with su, P 21/c, atom types, atoms with an aniso loop."""
    rng = random.Random(name)
    w = out.write
    w(f"data_{name}\n")
    w("_symmetry_space_group_name_H-M    'P 21/c'\n")
    w("loop_\n _symmetry_equiv_pos_as_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n")
    w("_cell_length_a 12.3456(7)\n_cell_length_b 9.8765(5)\n_cell_length_c 21.0123(11)\n")
    w("_cell_angle_alpha 90\n_cell_angle_beta 101.234(3)\n_cell_angle_gamma 90\n")
    w("_cell_formula_units_Z 4\n_diffrn_radiation_wavelength 0.71073\n")
    w("loop_\n _atom_type_symbol\n _atom_type_number_in_cell\n C 640\n H 480\n N 40\n O 40\n")
    w("loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n")
    w(" _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_occupancy\n")
    kinds = "CCCCCCCCCCCCCCCCHHHHHHHHHHHHNO"
    labels = []
    for i in range(atoms):
        kind = kinds[i % len(kinds)]
        label = f"{kind}{i + 1}"
        labels.append(label)
        x, y, z = (rng.random() for _ in range(3))
        w(f"{label} {kind} {x:.5f}({rng.randint(1, 9)}) {y:.5f}({rng.randint(1, 9)}) "
          f"{z:.5f}({rng.randint(1, 9)}) 0.0{rng.randint(100, 999)}(3) 1\n")
    w("loop_\n _atom_site_aniso_label\n _atom_site_aniso_U_11\n _atom_site_aniso_U_22\n")
    w(" _atom_site_aniso_U_33\n _atom_site_aniso_U_23\n _atom_site_aniso_U_13\n _atom_site_aniso_U_12\n")
    for label in labels:
        if label.startswith("H"):
            continue
        u = [0.01 + rng.random() * 0.03 for _ in range(3)] + [rng.random() * 0.004 - 0.002 for _ in range(3)]
        w(label + "".join(f" {v:.4f}(5)" for v in u) + "\n")


def reflections(out, n):
    rng = random.Random(n)
    w = out.write
    w("_kavel_hkl_file\n;\n")
    for i in range(n):
        h, k, l = i % 41 - 20, (i // 41) % 31 - 15, i // 1271 % 61 - 30
        w(f"{h:4d}{k:4d}{l:4d}{rng.random() * 9000:8.2f}{rng.random() * 90:8.2f}\n")
    w(";\n")
    w("loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_meas\n _refln_F_squared_sigma\n")
    for i in range(n):
        h, k, l = i % 41 - 20, (i // 41) % 31 - 15, i // 1271 % 61 - 30
        w(f"{h} {k} {l} {rng.random() * 9000:.2f} {rng.random() * 90:.2f}\n")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("big", "blocks"):
        sys.exit(__doc__)
    count = int(sys.argv[2])
    with open(sys.argv[3], "w", buffering=1 << 20) as out:
        if sys.argv[1] == "big":
            structure_block(out, "bigone")
            reflections(out, count)
        else:
            for k in range(count):
                structure_block(out, f"b{k + 1:07d}")


if __name__ == "__main__":
    main()
