#!/usr/bin/env bash
# Fails when a file under src/ or tests/ includes a header of a floor above its own, naming the file
# and the include. The floors, lowest first: platform, text, insfile, cifreader, symmetry,
# composition (which uses the space groups), run, then src/main.cpp. A test may include its own floor
# and those below; tests/support stands on platform, the whole-program tests in tests/e2e on top.
# The CIF reader is a library of its own: it stands on platform and text, not on the instruction file.
# The record layouts (insfile/records.h) are the writer's alone: only run/ and insfile/ include them;
# a reading section that needs a fact of the format takes it from insfile/format_constants.h.
set -euo pipefail
cd "$(dirname "$0")/.."

floor_of() {
  case $1 in
    platform) echo 0 ;;
    text) echo 1 ;;
    insfile) echo 2 ;;
    cifreader) echo 3 ;;
    symmetry) echo 4 ;;
    composition) echo 5 ;;
    run) echo 6 ;;
    *) echo "" ;;
  esac
}

failures=0
while IFS= read -r -d '' file; do
  case $file in
    src/main.cpp | tests/e2e/*) own=7 ;;
    tests/support/*) own=0 ;;
    src/* | tests/*)
      folder=${file#*/}
      folder=${folder%%/*}
      own=$(floor_of "$folder")
      if [ -z "$own" ]; then
        echo "$file: in no floor (add its folder to tools/check_floors.sh)"
        failures=$((failures + 1))
        continue
      fi
      ;;
  esac
  while IFS= read -r line; do
    included=${line#*\"}
    included=${included%%\"*}
    case $included in */*) ;; *) continue ;; esac
    floor=$(floor_of "${included%%/*}")
    if [ -n "$floor" ] && [ "$floor" -gt "$own" ]; then
      echo "$file: includes \"$included\", a floor above its own"
      failures=$((failures + 1))
    elif [ "$own" = 3 ] && [ "$floor" = 2 ]; then
      echo "$file: includes \"$included\", but the CIF reader stands on platform and text only"
      failures=$((failures + 1))
    elif [ "$included" = insfile/records.h ] && [ "$own" != 2 ] && [ "$own" != 6 ]; then
      echo "$file: includes \"$included\", but only the writer (run/) and insfile/ know the record layouts"
      failures=$((failures + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find src tests -path tests/e2e/cases -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "Floor check: $failures include(s) off their floor"
  exit 1
fi
echo "Floor check: every include stays on its floor or below"
