#!/usr/bin/env python3
"""End-to-end speed and memory of cif2kavel on big CIFs, as ratios to reference commands.

  run_bench.py [--binary PATH] [--runs 5] [--big 1500000] [--blocks 2000] [--workdir DIR]

Runs the real binary with piped replies (no dictionary, the file name, accept every block) under
/usr/bin/time, five times each, and reports medians next to `wc -w` and, when installed,
`gemmi validate -f` measured in the same run. Installs nothing.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def timed(command, cwd, stdin_bytes=b""):
    """Wall seconds and peak resident kilobytes of one run."""
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M"] + command, cwd=cwd, input=stdin_bytes,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    wall, peak = result.stderr.decode().strip().splitlines()[-1].split()
    return float(wall), int(peak)


def timed_precise(command, cwd, stdin_bytes=b""):
    """Wall seconds measured here (finer than /usr/bin/time's hundredths) and peak kilobytes."""
    import time
    start = time.perf_counter()
    _, peak = timed(command, cwd, stdin_bytes)
    return time.perf_counter() - start, peak


def median_of(runs, command, cwd, stdin_bytes=b""):
    walls, peaks = [], []
    for _ in range(runs):
        wall, peak = timed_precise(command, cwd, stdin_bytes)
        walls.append(wall)
        peaks.append(peak)
    return statistics.median(walls), statistics.median(peaks)


def generate(kind, count, path):
    subprocess.run([sys.executable, os.path.join(HERE, "generate_cif.py"), kind, str(count), path], check=True)


def convert(binary, directory, name, blocks, runs):
    replies = ("\n" + name + "\n" + "\n" * blocks).encode()
    for entry in os.listdir(directory):
        if entry.endswith(".ins"):
            os.remove(os.path.join(directory, entry))
    return median_of(runs, [binary], directory, replies)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "cif2kavel"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--big", type=int, default=1500000)
    parser.add_argument("--blocks", type=int, default=2000)
    parser.add_argument("--workdir")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    gemmi = shutil.which("gemmi")
    work = args.workdir or tempfile.mkdtemp(prefix="cif2kavel_bench_")
    os.makedirs(work, exist_ok=True)
    met = []

    def check(label, ok):
        met.append(ok)
        print(f"  {'met    ' if ok else 'NOT MET'}  {label}")

    big_times = {}
    for n in (args.big // 10, args.big):
        directory = os.path.join(work, f"big{n}")
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, "big.cif")
        if not os.path.exists(path):
            generate("big", n, path)
        size = os.path.getsize(path)
        ours, peak = convert(binary, directory, "big", 1, args.runs)
        if not os.path.exists(os.path.join(directory, "bigone.ins")):
            print("  the conversion wrote no instruction file", file=sys.stderr)
        words, _ = median_of(args.runs, ["wc", "-w", "big.cif"], directory)
        print(f"N = {n}: {size / 1e6:.1f} MB, cif2kavel {ours:.3f} s, peak {peak / 1024:.1f} MiB, wc -w {words:.3f} s")
        check(f"time / wc -w = {ours / words:.2f} (at most 1.2)", ours <= 1.2 * words)
        if gemmi:
            validate, _ = median_of(args.runs, [gemmi, "validate", "-f", "big.cif"], directory)
            check(f"time / gemmi validate -f = {ours / validate:.2f} (at most 0.5; gemmi {validate:.3f} s)",
                  ours <= 0.5 * validate)
        else:
            print("  (gemmi is not installed: that ratio is not measured)")
        limit = 1.3 * size / 1024 + 8 * 1024
        check(f"peak memory / (1.3 x size + 8 MB) = {peak / limit:.2f} (at most 1)", peak <= limit)
        big_times[n] = ours
    small, large = big_times[args.big // 10], big_times[args.big]
    check(f"10 x larger file takes {large / small:.1f} x as long (at most 11)", large <= 11 * small)

    block_times = {}
    for k in (args.blocks // 10, args.blocks):
        directory = os.path.join(work, f"blocks{k}")
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, "blocks.cif")
        if not os.path.exists(path):
            generate("blocks", k, path)
        ours, peak = convert(binary, directory, "blocks", k, args.runs)
        written = sum(1 for entry in os.listdir(directory) if entry.endswith(".ins"))
        print(f"K = {k} blocks: {os.path.getsize(path) / 1e6:.1f} MB, {written} files, cif2kavel {ours:.3f} s, "
              f"peak {peak / 1024:.1f} MiB")
        block_times[k] = ours
    small, large = block_times[args.blocks // 10], block_times[args.blocks]
    check(f"10 x more blocks take {large / small:.1f} x as long (at most 11)", large <= 11 * small)

    print("all targets met" if all(met) else "some targets NOT met")
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
