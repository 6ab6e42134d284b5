#!/usr/bin/env python3
"""Writes src/cifreader/item_names.h, the one table of the data names the converter reads.

For each lookup the converter makes (one item, or several items tried in turn) the table holds
today's names in today's order, and after the last of each item's names read today the rest of
that item's names in today's core dictionary (its save frame's _definition.id, then its
_alias.definition_id values, in the dictionary's order), each in both spellings ("." and "_" at
the first period). Two spellings that the reader folds alike ("." read as "_", any letter case)
count once: the first stays.

Usage: tools/make_item_names.py [DICTIONARY] [--output FILE | --check]
  DICTIONARY  today's core dictionary (default: ../shared/dictionaries/cif_core.dic beside the
              project)
  --output    where to write the header (default: src/cifreader/item_names.h; "-" for stdout)
  --check     compare with the committed header instead of writing it: exit 1 when they differ,
              77 when the dictionary is not at hand (the test is then skipped)
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(HERE)
DEFAULT_DICTIONARY = os.path.join(PROJECT, "..", "shared", "dictionaries", "cif_core.dic")
DEFAULT_OUTPUT = os.path.join(PROJECT, "src", "cifreader", "item_names.h")

# Today's lookups, in the order the sections make them; each lists today's names in the order
# they are tried.
LOOKUPS = [
    # Title: the space-group symbol.
    ["_symmetry_space_group_name_H-M", "_symmetry_space_group_name_Hall", "_space_group_name_H-M_alt",
     "_space_group_name_Hall"],
    # Cell, wavelength and Z.
    ["_cell_length_a"],
    ["_cell_length_b"],
    ["_cell_length_c"],
    ["_cell_angle_alpha"],
    ["_cell_angle_beta"],
    ["_cell_angle_gamma"],
    ["_diffrn_radiation_wavelength", "_diffrn_radiation_wavelength_value"],
    ["_cell_formula_units_Z"],
    # The equivalent positions.
    ["_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"],
    # Scattering types: the atom-type list, else the formula.
    ["_atom_type_symbol"],
    ["_atom_type_number_in_cell"],
    ["_chemical_formula_sum", "_chemical_formula_structural", "_chemical_formula_moiety"],
    # The atom sites and their anisotropic rows.
    ["_atom_site_label"],
    ["_atom_site_type_symbol"],
    ["_atom_site_fract_x"],
    ["_atom_site_fract_y"],
    ["_atom_site_fract_z"],
    ["_atom_site_occupancy"],
    ["_atom_site_calc_flag"],
    ["_atom_site_U_iso_or_equiv"],
    ["_atom_site_B_iso_or_equiv"],
    ["_atom_site_aniso_label"],
    ["_atom_site_aniso_U_11"],
    ["_atom_site_aniso_U_22"],
    ["_atom_site_aniso_U_33"],
    ["_atom_site_aniso_U_23"],
    ["_atom_site_aniso_U_13"],
    ["_atom_site_aniso_U_12"],
    ["_atom_site_aniso_B_11"],
    ["_atom_site_aniso_B_22"],
    ["_atom_site_aniso_B_33"],
    ["_atom_site_aniso_B_23"],
    ["_atom_site_aniso_B_13"],
    ["_atom_site_aniso_B_12"],
]

HEAD = """\
// The data names the converter reads: for each lookup (one item, or several items tried in
// turn), every name today's core dictionary gives, in the order tried. Today's names come first in
// their old order; each item's other names follow the last of its names read before. A later name
// counts only when the earlier ones give no value. Messages name an item by its first name.
//
// Written by tools/make_item_names.py from cif_core.dic {version}; do not edit by hand: run
// the script (the test ItemNamesTable fails when this file and its output differ).
#pragma once

#include <array>

#include "cifreader/data_name.h"

namespace cifreader::item_names {{

// One name a line, as the script writes them.
// clang-format off
"""

TAIL = """// clang-format on

}  // namespace cifreader::item_names
"""


def fold(name):
    """A name as the reader compares it in full: lower case, every "." read as "_"."""
    return name.lower().replace(".", "_")


def spellings(name):
    """The name with "." at its first period and with "_" there."""
    if "." not in name:
        return [name]
    return [name, name.replace(".", "_", 1)]


def tokens(text):
    """The dictionary's tokens outside text fields and comments, with the frame headings."""
    token = re.compile(r"""'''.*?'''|\"\"\".*?\"\"\"|'[^'\n]*'|"[^"\n]*"|\[|\]|\{|\}|[^\s\[\]{}]+""", re.S)
    in_field = False
    chunk = []
    for line in text.splitlines():
        if line.startswith(";"):
            in_field = not in_field
            if in_field:
                continue
            line = line[1:]
        elif in_field:
            continue
        chunk.append(line)
    body = "\n".join(chunk)
    body = re.sub(r"(^|\s)#[^\n]*", r"\1", body)
    for match in token.finditer(body):
        yield match.group(0)


def unquote(value):
    for quote in ("'''", '"""', "'", '"'):
        if len(value) >= 2 * len(quote) and value.startswith(quote) and value.endswith(quote):
            return value[len(quote):-len(quote)]
    return value


def read_frames(path):
    """Each definition frame's names, definition first, then its aliases, in the dictionary's order;
    and the dictionary's version."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    version = re.search(r"^\s*_dictionary\.version\s+(\S+)", text, re.M)
    frames = []
    names = None
    items = list(tokens(text))
    i = 0
    while i < len(items):
        tok = items[i]
        low = tok.lower()
        if low.startswith("save_"):
            if names:
                frames.append(names)
            names = [] if len(tok) > 5 else None
            i += 1
        elif names is not None and low == "_definition.id":
            names.insert(0, unquote(items[i + 1]))
            i += 2
        elif names is not None and low == "loop_":
            # A loop: its names, then its values packet by packet.
            j = i + 1
            columns = []
            while j < len(items) and items[j].startswith("_"):
                columns.append(items[j].lower())
                j += 1
            values = []
            while j < len(items) and not items[j].startswith("_") and items[j].lower() not in ("loop_",) \
                    and not items[j].lower().startswith("save_"):
                if items[j] in "[{":
                    # A list or table: one value to its closing bracket.
                    depth = 0
                    while True:
                        depth += items[j] in "[{"
                        depth -= items[j] in "]}"
                        j += 1
                        if depth == 0:
                            break
                    values.append(None)
                    continue
                values.append(items[j])
                j += 1
            if "_alias.definition_id" in columns:
                k = columns.index("_alias.definition_id")
                n = len(columns)
                names.extend(unquote(v) for v in values[k::n])
            i = j
        elif names is not None and low == "_alias.definition_id":
            names.append(unquote(items[i + 1]))
            i += 2
        else:
            i += 1
    return frames, version.group(1) if version else "?"


def identifier(name):
    return re.sub(r"[^a-z0-9_]", "_", name.lower().lstrip("_"))


def table(frames):
    """The constants: (identifier, names) for each lookup."""
    frame_of = {}
    for names in frames:
        if not names:
            continue
        for name in names:
            frame_of.setdefault(fold(name), names)
    result = []
    for lookup in LOOKUPS:
        missing = [name for name in lookup if fold(name) not in frame_of]
        if missing:
            sys.exit("make_item_names.py: the dictionary defines no item named " + ", ".join(missing))
        # Each item's new names follow the last of its names read today.
        last_of = {}
        for place, name in enumerate(lookup):
            last_of[id(frame_of[fold(name)])] = place
        seen = {fold(name) for name in lookup}
        names = []
        for place, name in enumerate(lookup):
            names.append(name)
            frame = frame_of[fold(name)]
            if last_of[id(frame)] != place:
                continue
            for other in frame:
                for spelled in spellings(other):
                    if fold(spelled) not in seen:
                        seen.add(fold(spelled))
                        names.append(spelled)
        result.append((identifier(lookup[0]), names))
    return result


def header(frames, version):
    out = [HEAD.format(version=version)]
    for ident, names in table(frames):
        out.append("inline constexpr std::array<DataName, %d> %s = {\n" % (len(names), ident))
        for name in names:
            out.append('    "%s",\n' % name)
        out.append("};\n\n")
    out.append(TAIL)
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dictionary", nargs="?", default=DEFAULT_DICTIONARY)
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(args.dictionary):
        print("make_item_names.py: today's core dictionary is not at hand: " + args.dictionary, file=sys.stderr)
        return 77 if args.check else 2
    frames, version = read_frames(args.dictionary)
    text = header(frames, version)
    if args.check:
        with open(DEFAULT_OUTPUT, encoding="utf-8") as f:
            committed = f.read()
        if committed != text:
            print("make_item_names.py: src/cifreader/item_names.h differs from the script's output; run "
                  "tools/make_item_names.py", file=sys.stderr)
            return 1
        return 0
    if args.output == "-":
        sys.stdout.write(text)
    else:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
