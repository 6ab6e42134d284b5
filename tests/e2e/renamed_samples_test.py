#!/usr/bin/env python3
"""Each shared sample renamed to today's definition names (tests/support/rename_to_definitions.py)
must convert as the sample itself: the same instruction files, byte for byte, and the same
console apart from the lines that echo a data name. Prints one line for each sample that
differs and a closing count; exits 0 when none differs, 1 when some do, 77 when the shared
samples or today's dictionary are not at hand.

Usage: tests/e2e/renamed_samples_test.py PROGRAM SHARED_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import rename_to_definitions  # noqa: E402

# A console line that names an item: the renamed file's names differ there by design.
ECHOES_A_NAME = re.compile(r"(^|[\s(])_[A-Za-z]")


def convert(program, directory, cif_bytes):
    """Runs the program on s.cif in `directory` accepting every block: its console and its files."""
    os.makedirs(directory)
    with open(os.path.join(directory, "s.cif"), "wb") as f:
        f.write(cif_bytes)
    replies = ("n\ns\n" + "\n" * 400).encode()
    run = subprocess.run([program], cwd=directory, input=replies, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, check=False)
    files = {}
    for name in sorted(os.listdir(directory)):
        if name != "s.cif":
            with open(os.path.join(directory, name), "rb") as f:
                files[name] = f.read()
    console = [line for line in run.stdout.decode("latin-1").splitlines() if not ECHOES_A_NAME.search(line)]
    return run.returncode, console, files


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, shared = os.path.abspath(sys.argv[1]), sys.argv[2]
    samples = os.path.join(shared, "cif-samples")
    dictionary = os.path.join(shared, "dictionaries", "cif_core.dic")
    if not os.path.isdir(samples) or not os.path.isfile(dictionary):
        print("the shared samples or today's dictionary are not at hand: " + shared)
        return 77
    by_name = rename_to_definitions.definitions(dictionary)
    differ = 0
    names = sorted(n for n in os.listdir(samples) if n.endswith(".cif"))
    work = tempfile.mkdtemp()
    try:
        for i, name in enumerate(names):
            with open(os.path.join(samples, name), "rb") as f:
                original = f.read()
            renamed = rename_to_definitions.rename(original.decode("latin-1"), by_name).encode("latin-1")
            before = convert(program, os.path.join(work, "%d.original" % i), original)
            after = convert(program, os.path.join(work, "%d.renamed" % i), renamed)
            if before != after:
                differ += 1
                what = [part for part, a, b in zip(("status", "console", "files"), before, after) if a != b]
                print("%s: the renamed sample differs in its %s" % (name, " and ".join(what)))
    finally:
        shutil.rmtree(work)
    print("renamed samples that differ: %d of %d" % (differ, len(names)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
