#!/usr/bin/env python3
"""End-to-end speed and memory of cif2kavel on big CIFs, as ratios to reference commands.

  run_bench.py [--binary PATH] [--floor PATH] [--compare PATH] [--runs 5] [--big 1500000]
               [--blocks 2000] [--workdir DIR] [--dictionary PATH]

Writes the test files with generate_cif.py (kept in the work directory and reused), then runs the
real binary with piped replies (no dictionary, the file name, accept every block) under
/usr/bin/time -v. Each figure is the median of --runs runs; the rounds interleave the binary with
`wc -w` and, when installed, `gemmi validate -f` on the same file, so that all three see the same
machine load. Every conversion is checked: exit status 0, one " written." line per block, and the
closing "No (more) data_ statement(s) found". One more case loads today's core dictionary
(cif_core.dic, from the shared folder beside the project unless --dictionary names another) for the dictionary check of
a small CIF, beside `wc -w` of the dictionary.

The files of many blocks are also run by the floor program (bench/floor_program.cpp, built with
-DCIF2KAVEL_BENCH=ON beside the binary, or named with --floor): the program's own console and file
system reading the same CIF and writing the same console bytes and files, taken from the binary's
first run, with no conversion. Its output is checked against the binary's. The 2,000-block target is
the binary's time as a multiple of the floor's, which the machine's file system moves far less than
the ratio to `wc -w` (still printed, for information). With --compare, a second build of the program
(today's, say) runs in the same rounds, and every line gives its time and the ratio to it.

Prints every target with "met" or "NOT MET", then "all targets met" or "some targets NOT met" (exit
status 0 or 1). Installs nothing.
"""
import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# As stdout shows them: the line-spacing blank that begins a console record is not written.
WRITTEN = b" written."
NO_MORE_BLOCKS = b"No (more) data_ statement(s) found"
# The questions of a run without the dictionary, where the floor program reads a reply.
PROMPTS = re.compile(rb"(Enable CIF dictionary check \? Y/N \[N\] :|Enter name of CIF \(extension \.CIF assumed\) :"
                     rb"|Use the data in block [^\n]*? \? Y/N \[Y\]:)")
WRITTEN_NAME = re.compile(rb">> KAVEL format file (.+?) written\.")


class Run:
    """One timed run: wall seconds, peak resident kilobytes, exit status and standard output."""

    def __init__(self, wall, peak_kb, status, stdout):
        self.wall, self.peak_kb, self.status, self.stdout = wall, peak_kb, status, stdout


def timed(command, cwd, stdin_bytes=b""):
    """Runs the command under /usr/bin/time -v. The wall time is taken here (finer than the hundredths
    that time prints); it includes the start of /usr/bin/time itself, the same for every command."""
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, input=stdin_bytes,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    wall = time.perf_counter() - start
    report = result.stderr.decode(errors="replace")
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", report)
    status = re.search(r"Exit status: (\d+)", report)
    if not peak or not status:
        sys.exit(f"/usr/bin/time -v gave no report for {command}:\n{report}")
    return Run(wall, int(peak.group(1)), int(status.group(1)), result.stdout)


def settle():
    """Writes out what earlier runs left to write (2,000 instruction files are 60 MB), so that the disk's
    work for one run does not fall into the time of the next."""
    os.sync()


def generate(kind, count, path):
    if not os.path.exists(path):
        partial = path + ".partial"
        subprocess.run([sys.executable, os.path.join(HERE, "generate_cif.py"), kind, str(count), partial], check=True)
        os.replace(partial, path)
    return os.path.getsize(path)


def remove_instruction_files(directory):
    for entry in os.listdir(directory):
        if entry.endswith(".ins"):
            os.remove(os.path.join(directory, entry))


def plan_entry(kind, data):
    return kind.encode() + b" " + str(len(data)).encode() + b"\n" + data


def floor_plan(stdout, directory, cif_name):
    """The floor program's plan (see floor_program.cpp) for the run of the binary that printed `stdout`
    and left its instruction files in `directory`: its console bytes cut at the questions, the CIF read
    after the second, and after each block offer the file that block wrote, found by its " written." line."""
    files = {entry.upper(): entry for entry in os.listdir(directory) if entry.endswith(".ins")}
    pieces = PROMPTS.split(stdout)  # text, question, text, question, ..., text
    plan, contents = [], {}
    for k, piece in enumerate(pieces):
        if k % 2 == 1:
            plan.append(plan_entry("ask", piece))
            if k == 3:
                plan.append(plan_entry("read", cif_name.encode()))
            if k >= 5:
                written = WRITTEN_NAME.search(pieces[k + 1])
                name = files.get(written.group(1).strip().decode()) if written else None
                if name is None:
                    sys.exit(f"no instruction file for the block offer {piece!r}")
                with open(os.path.join(directory, name), "rb") as file:
                    contents[name] = file.read()
                plan += [plan_entry("file", name.encode()), plan_entry("data", contents[name])]
            continue
        if piece and not piece.endswith(b"\n"):
            sys.exit(f"console text that is no whole lines: {piece[-80:]!r}")
        if piece:
            plan.append(plan_entry("say", piece))
    return b"".join(plan), contents


class Case:
    """One CIF converted by the binary and read by the reference commands, round after round. With
    `dictionary`, the run checks the CIF against that file (in the directory) and `wc -w` reads it. With
    `floor`, the floor program writes what the binary's first run wrote; with `compare`, a second build
    of the binary runs too."""

    def __init__(self, binary, gemmi, directory, cif_name, blocks, dictionary=None, floor=None, compare=None):
        self.directory, self.blocks, self.cif_name = directory, blocks, cif_name
        stem = cif_name[:-4]
        # The dictionary question, the CIF's name, and an empty reply (yes) to every block offer.
        self.replies = (("y" if dictionary else "") + "\n" + stem + "\n" + "\n" * blocks).encode()
        self.commands = {"cif2kavel": [binary]}
        if compare:
            self.commands["compared"] = [compare]
        if floor:
            self.plan_path = os.path.join(directory, "floor.plan")
            self.commands["floor"] = [floor, self.plan_path]
        self.commands["wc -w"] = ["wc", "-w", dictionary or cif_name]
        if gemmi:
            self.commands["gemmi validate -f"] = [gemmi, "validate", "-f", cif_name]
        self.runs = {name: [] for name in self.commands}
        self.failures = []
        self.expected_stdout, self.expected_files = None, None

    def round(self, record=True):
        for name, command in self.commands.items():
            if name in ("cif2kavel", "compared", "floor"):
                # A fresh directory each time: an existing .ins file would add an overwrite question.
                remove_instruction_files(self.directory)
                settle()
                run = timed(command, self.directory, self.replies)
                self.verify(run, name)
                if name == "cif2kavel" and "floor" in self.commands and self.expected_stdout is None:
                    plan, self.expected_files = floor_plan(run.stdout, self.directory, self.cif_name)
                    with open(self.plan_path, "wb") as file:
                        file.write(plan)
                    self.expected_stdout = run.stdout
                if name == "floor" and not record:
                    self.verify_floor_files()
            else:
                settle()
                run = timed(command, self.directory)
                if run.status != 0:
                    self.failures.append(f"{name} ended with status {run.status}")
            if record:
                self.runs[name].append(run)

    def verify(self, run, name):
        written = run.stdout.count(WRITTEN)
        files = sum(1 for entry in os.listdir(self.directory) if entry.endswith(".ins"))
        if run.status != 0 or written != self.blocks or files != self.blocks or NO_MORE_BLOCKS not in run.stdout:
            self.failures.append(f"{name}: status {run.status}, {written} of {self.blocks} blocks written, "
                                 f"{files} files left")
        if name == "floor" and run.stdout != self.expected_stdout:
            self.failures.append("floor: its console bytes are not the program's")

    def verify_floor_files(self):
        for file_name, contents in self.expected_files.items():
            with open(os.path.join(self.directory, file_name), "rb") as file:
                if file.read() != contents:
                    self.failures.append(f"floor: {file_name} is not the program's")

    def wall(self, name):
        return statistics.median(run.wall for run in self.runs[name])

    def peak_kb(self, name):
        return statistics.median(run.peak_kb for run in self.runs[name])


def measure(cases, runs):
    """Warm-up round (every file in the page cache), then the timed rounds. Each round visits every
    case, so a passing load on the machine weighs on the small and the large files alike."""
    for case in cases:
        case.round(record=False)
    for _ in range(runs):
        for case in cases:
            case.round()


def machine_line():
    model = ""
    try:
        with open("/proc/cpuinfo") as info:
            model = next((line.split(":", 1)[1].strip() for line in info if line.startswith("model name")), "")
    except OSError:
        pass
    return f"{platform.machine()}, {os.cpu_count()} CPUs{', ' + model if model else ''}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "cif2kavel"))
    parser.add_argument("--floor", help="the floor program (default: bench/cif2kavel_floor beside the binary)")
    parser.add_argument("--compare", help="another build of cif2kavel, run in the same rounds for comparison")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--big", type=int, default=1500000, help="lines of the reflection text and loop")
    parser.add_argument("--blocks", type=int, default=2000, help="blocks of the many-blocks file")
    parser.add_argument("--workdir", help="where the test files are kept (default: a new temporary directory)")
    parser.add_argument("--dictionary", default=os.path.join(HERE, "..", "..", "shared", "dictionaries", "cif_core.dic"),
                        help="today's core dictionary, loaded for the dictionary check")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        sys.exit(f"no binary at {binary}: build it first, or name it with --binary")
    floor = os.path.abspath(args.floor or os.path.join(os.path.dirname(binary), "bench", "cif2kavel_floor"))
    if not os.access(floor, os.X_OK):
        sys.exit(f"no floor program at {floor}: build it (configure with -DCIF2KAVEL_BENCH=ON, target "
                 f"cif2kavel_floor), or name it with --floor")
    compare = os.path.abspath(args.compare) if args.compare else None
    if compare and not os.access(compare, os.X_OK):
        sys.exit(f"no program to compare with at {compare}")
    gemmi = shutil.which("gemmi")
    work = os.path.abspath(args.workdir or tempfile.mkdtemp(prefix="cif2kavel_bench_"))
    os.makedirs(work, exist_ok=True)
    print(f"cif2kavel benchmark: {binary}; floor {floor}" + (f"; compared with {compare}" if compare else ""))
    print(f"machine: {machine_line()}; medians of {args.runs} runs; files in {work}")
    if not gemmi:
        print("gemmi is not installed: the ratios to gemmi validate -f are not measured")
    met = []

    def check(label, ok):
        met.append(ok)
        print(f"  {'met    ' if ok else 'NOT MET'}  {label}")

    def check_memory(peak_kb, size):
        limit_kb = (1.25 * size + 8 * 1024 * 1024) / 1024
        check(f"peak memory / (1.25 x size + 8 MB) = {peak_kb / limit_kb:.2f} (at most 1; peak / size = "
              f"{peak_kb * 1024 / size:.2f})", peak_kb <= limit_kb)

    def check_failures(case):
        check("every run completed" + ("" if not case.failures else ": " + "; ".join(sorted(set(case.failures)))),
              not case.failures)

    print("writing the test files (kept for later runs) ...", flush=True)
    big_cases, block_cases = {}, {}
    for n in (args.big // 10, args.big):
        directory = os.path.join(work, f"big{n}")
        os.makedirs(directory, exist_ok=True)
        size = generate("big", n, os.path.join(directory, "big.cif"))
        big_cases[n] = (Case(binary, gemmi, directory, "big.cif", 1, compare=compare), size)
    for k in (args.blocks // 10, args.blocks):
        directory = os.path.join(work, f"blocks{k}")
        os.makedirs(directory, exist_ok=True)
        size = generate("blocks", k, os.path.join(directory, "blocks.cif"))
        block_cases[k] = (Case(binary, gemmi, directory, "blocks.cif", k, floor=floor, compare=compare), size)
    # The dictionary check of a small CIF against cif_core.dic: the load is nearly all of the run.
    if not os.path.isfile(args.dictionary):
        sys.exit(f"today's core dictionary is not at {args.dictionary}: name it with --dictionary PATH")
    directory = os.path.join(work, "dictionary")
    os.makedirs(directory, exist_ok=True)
    shutil.copyfile(args.dictionary, os.path.join(directory, "cif_core.dic"))
    generate("blocks", 1, os.path.join(directory, "small.cif"))
    dictionary_case = Case(binary, None, directory, "small.cif", 1, dictionary="cif_core.dic", compare=compare)
    dictionary_size = os.path.getsize(os.path.join(directory, "cif_core.dic"))
    print("measuring ...", flush=True)
    measure([case for case, _ in list(big_cases.values()) + list(block_cases.values())] + [dictionary_case], args.runs)

    def references(case):
        text = f"wc -w {case.wall('wc -w'):.3f} s"
        return text + (f"; gemmi validate -f {case.wall('gemmi validate -f'):.3f} s" if gemmi else "")

    def compared(case):
        if not compare:
            return ""
        ours, theirs = case.wall("cif2kavel"), case.wall("compared")
        return f"\n  compared build {theirs:.3f} s: time / compared = {ours / theirs:.3f}"

    big_times = {}
    for n, (case, size) in big_cases.items():
        ours, words, peak = case.wall("cif2kavel"), case.wall("wc -w"), case.peak_kb("cif2kavel")
        print(f"N = {n} reflections: {size / 1e6:.1f} MB; cif2kavel {ours:.3f} s, peak {peak / 1024:.1f} MiB; "
              + references(case) + compared(case))
        check_failures(case)
        if n == args.big:
            check(f"time / wc -w = {ours / words:.2f} (at most 0.30)", ours <= 0.30 * words)
            if gemmi:
                validate = case.wall("gemmi validate -f")
                check(f"time / gemmi validate -f = {ours / validate:.2f} (at most 0.15)", ours <= 0.15 * validate)
        else:
            print(f"  (for information: time / wc -w = {ours / words:.2f}" +
                  (f", time / gemmi validate -f = {ours / case.wall('gemmi validate -f'):.2f}" if gemmi else "") + ")")
        check_memory(peak, size)
        big_times[n] = ours
    small, large = big_times[args.big // 10], big_times[args.big]
    check(f"10 x larger file takes {large / small:.2f} x as long (at most 11)", large <= 11 * small)

    block_times = {}
    for k, (case, size) in block_cases.items():
        ours, words, peak = case.wall("cif2kavel"), case.wall("wc -w"), case.peak_kb("cif2kavel")
        least = case.wall("floor")
        print(f"K = {k} blocks: {size / 1e6:.1f} MB; cif2kavel {ours:.3f} s ({1000 * ours / k:.2f} ms a block), "
              f"peak {peak / 1024:.1f} MiB; floor {least:.3f} s; " + references(case) + compared(case))
        check_failures(case)
        if k == args.blocks:
            check(f"time / floor = {ours / least:.2f} (at most 2.2)", ours <= 2.2 * least)
            print(f"  (for information: time / wc -w = {ours / words:.2f}; floor / wc -w = {least / words:.2f})")
        else:
            print(f"  (for information: time / floor = {ours / least:.2f}, time / wc -w = {ours / words:.2f})")
        check_memory(peak, size)
        block_times[k] = ours
    small, large = block_times[args.blocks // 10], block_times[args.blocks]
    check(f"10 x more blocks take {large / small:.2f} x as long (at most 11)", large <= 11 * small)

    ours, words = dictionary_case.wall("cif2kavel"), dictionary_case.wall("wc -w")
    print(f"cif_core.dic loaded for the check of a small CIF: {dictionary_size / 1e6:.1f} MB; cif2kavel {ours:.3f} s, "
          f"peak {dictionary_case.peak_kb('cif2kavel') / 1024:.1f} MiB; wc -w of the dictionary {words:.3f} s"
          + compared(dictionary_case))
    check_failures(dictionary_case)
    check(f"time / wc -w = {ours / words:.2f} (at most 2.0)", ours <= 2.0 * words)

    print("all targets met" if all(met) else "some targets NOT met")
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
