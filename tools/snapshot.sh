#!/usr/bin/env bash
# Converts every shared sample CIF and the shipped example with BIN, accepting every block and every
# overwrite, and keeps each run's console bytes, exit status and files under DIR/<sample>/, so that two
# builds (or two trees) can be compared with `diff -r DIR1 DIR2`.
# Usage: tools/snapshot.sh BIN DIR [SAMPLES_DIR]   (RUNNER=wine or RUNNER=qemu-s390x runs BIN through it)
set -euo pipefail
bin=$(realpath "$1")
if [ ! -x "$bin" ]; then
  echo "snapshot.sh: no program at $1" >&2
  exit 2
fi
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
samples=${3:-$here/../shared/cif-samples}
rm -rf "$out" && mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for cif in "$samples"/*.cif "$here"/examples/*.cif; do
  # Each sample is copied under a short name, so that the typed name reaches the file whole.
  n=$((n + 1))
  name=s$n.cif
  label=$(basename "$cif")
  for dict in no yes; do
    run="$work/$name.$dict"
    mkdir -p "$run"
    cp "$cif" "$run/$name"
    if [ "$dict" = yes ]; then
      printf "data_cell_length_a\n_name '_cell_length_a'\n_type numb\ndata_cell_length_b\n_name '_cell_length_b'\n_type numb\n" >"$run/cifdic.c91"
      answer=y
    else
      answer=n
    fi
    { printf '%s\n%s\n' "$answer" "$name"; for _ in $(seq 400); do printf '\n'; done; } >"$work/replies"
    status=0
    (cd "$run" && ${RUNNER:-} "$bin" <"$work/replies" >"$work/stdout" 2>/dev/null) || status=$?
    dest="$out/$label.$dict"
    mkdir -p "$dest/files"
    mv "$work/stdout" "$dest/stdout"
    echo "$status" >"$dest/status"
    (cd "$run" && find . -type f ! -name "$name" ! -name cifdic.c91 -exec cp --parents {} "$dest/files/" \;)
  done
done
