#!/usr/bin/python3
"""Makes or checks src/symmetry/space_group_settings.cpp, the table of the 530 settings of the standard
space-group list, against cctbx (Debian's python3-cctbx, for Debian's /usr/bin/python3).

  tools/space_group_settings.py make   [TABLE]   writes the table from cctbx's list
  tools/space_group_settings.py check  [TABLE]   compares the table with cctbx's list

Each setting is taken as sgtbx.space_group_symbol_iterator gives it, in its order: the space-group number,
the universal Hermann-Mauguin symbol (with " :1", " :2", " :H" or " :R" where the group has that choice),
the Hall symbol, and the number of operations in the conventional cell, centrings included (order_z of
the group the Hall symbol makes). check also makes the group from the Hermann-Mauguin symbol and asks
that it be the Hall symbol's. It exits 0 when the table agrees, 1 when it does not (every difference
printed), and 77 when cctbx is missing, saying why (a test then counts as skipped).
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TABLE = os.path.join(HERE, "..", "src", "symmetry", "space_group_settings.cpp")
SKIPPED = 77

HEAD = """\
// The 530 settings of the standard space-group list, in the order of cctbx's space_group_symbol_iterator.
// Made by tools/space_group_settings.py from cctbx, which checks it too: not to be edited by hand.
#include "symmetry/space_group_settings.h"

#include <array>

namespace symmetry {

namespace {

constexpr std::array<SpaceGroupSetting, {count}> settings = {{
"""

TAIL = """\
}};

}  // namespace

std::span<const SpaceGroupSetting> space_group_settings() { return settings; }

}  // namespace symmetry
"""

ENTRY = re.compile(r'^\s*\{(\d+), "((?:[^"\\]|\\.)*)", "((?:[^"\\]|\\.)*)", (\d+)\},\s*$')


def reference_settings():
    """The settings as cctbx lists them: (number, universal H-M symbol, Hall symbol, order)."""
    from cctbx import sgtbx

    rows = []
    for symbols in sgtbx.space_group_symbol_iterator():
        hall = symbols.hall().strip()
        group = sgtbx.space_group(hall)
        rows.append((symbols.number(), symbols.universal_hermann_mauguin(), hall, group.order_z()))
    return rows


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def unquoted(text):
    return re.sub(r"\\(.)", r"\1", text)


def table_text(rows):
    lines = [HEAD.replace("{count}", str(len(rows)))]
    for number, hermann_mauguin, hall, order in rows:
        lines.append("    {%d, %s, %s, %d},\n" % (number, quoted(hermann_mauguin), quoted(hall), order))
    lines.append(TAIL)
    return "".join(lines)


def table_rows(path):
    rows = []
    with open(path, encoding="ascii") as table:
        for line in table:
            match = ENTRY.match(line)
            if match:
                number, hermann_mauguin, hall, order = match.groups()
                rows.append((int(number), unquoted(hermann_mauguin), unquoted(hall), int(order)))
    return rows


def check(path):
    from cctbx import sgtbx

    reference = reference_settings()
    rows = table_rows(path)
    faults = []
    if len(rows) != len(reference):
        faults.append("the table has %d settings, cctbx's list %d" % (len(rows), len(reference)))
    for place, (row, expected) in enumerate(zip(rows, reference), start=1):
        if row != expected:
            faults.append("setting %d: the table has %s, cctbx %s" % (place, row, expected))
    # The Hermann-Mauguin symbol and the Hall symbol of each row make the same group.
    for number, hermann_mauguin, hall, order in rows:
        try:
            by_symbol = sgtbx.space_group_info(hermann_mauguin).group()
        except RuntimeError as error:
            faults.append("%s: cctbx does not read it (%s)" % (hermann_mauguin, error))
            continue
        if by_symbol != sgtbx.space_group(hall):
            faults.append("%s and %s make different groups" % (hermann_mauguin, hall))
        if by_symbol.order_z() != order or by_symbol.type().number() != number:
            faults.append("%s: order %d, number %d in the table" % (hermann_mauguin, order, number))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("%d settings, each as cctbx has it" % len(rows))
    return 0


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("make", "check"):
        print(__doc__.strip())
        return 2
    path = argv[2] if len(argv) == 3 else DEFAULT_TABLE
    try:
        import cctbx.sgtbx  # noqa: F401
    except ImportError:
        print("cctbx is not installed (Debian: apt-get install python3-cctbx; run with /usr/bin/python3): not checked")
        return SKIPPED
    if argv[1] == "make":
        with open(path, "w", encoding="ascii") as table:
            table.write(table_text(reference_settings()))
        return 0
    return check(path)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
