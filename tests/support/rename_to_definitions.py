#!/usr/bin/env python3
"""Test helper: renames the data names of a CIF to today's definition names, by the alias lists
of today's core dictionary (a name the dictionary gives as an alias, or as a definition in another
spelling, becomes that definition's _definition.id). Only data names are touched: quoted strings,
text fields and comments keep their bytes.

Usage: tests/support/rename_to_definitions.py DICTIONARY IN.cif OUT.cif
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_item_names  # noqa: E402  (the dictionary's frames, read as the table's script reads them)


def definitions(dictionary):
    """The definition name of every name the dictionary gives, by the name as the reader folds it."""
    frames, _ = make_item_names.read_frames(dictionary)
    by_name = {}
    for names in frames:
        if not names or not names[0].startswith("_"):
            continue
        for name in names:
            by_name.setdefault(make_item_names.fold(name), names[0])
    return by_name


def rename_line(line, by_name, cif2):
    """The line with each data name that the dictionary knows replaced by its definition name."""
    out = []
    i = 0
    n = len(line)
    while i < n:
        c = line[i]
        if c in " \t\r\n":
            out.append(c)
            i += 1
        elif c == "#":
            out.append(line[i:])
            break
        elif c in "'\"":
            # A 1.1 quoted string ends at its quote before a blank or the line's end; a 2.0 one at
            # its next quote.
            e = i + 1
            while e < n and not (line[e] == c and (cif2 or e + 1 >= n or line[e + 1] in " \t\r\n")):
                e += 1
            out.append(line[i:e + 1])
            i = e + 1
        else:
            e = i
            while e < n and line[e] not in " \t\r\n":
                e += 1
            word = line[i:e]
            if word.startswith("_"):
                word = by_name.get(make_item_names.fold(word), word)
            out.append(word)
            i = e
    return "".join(out)


def rename(text, by_name):
    cif2 = text.startswith("#\\#CIF_2.0")
    lines = text.splitlines(keepends=True)
    out = []
    in_field = False
    for line in lines:
        if line.startswith(";"):
            in_field = not in_field
            if in_field:
                out.append(line)
                continue
            out.append(";" + rename_line(line[1:], by_name, cif2))
            continue
        out.append(line if in_field else rename_line(line, by_name, cif2))
    return "".join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    dictionary, source, target = sys.argv[1:]
    by_name = definitions(dictionary)
    with open(source, encoding="latin-1", newline="") as f:
        text = f.read()
    with open(target, "w", encoding="latin-1", newline="") as f:
        f.write(rename(text, by_name))


if __name__ == "__main__":
    main()
