#!/usr/bin/env bash
# The Debian package from a configured and built build folder, checked as a user would meet it:
# the manual page passes mandoc's lint, cpack -G DEB makes the package, lintian finds no error or
# warning, its files are those of packaging/deb/files.txt (sorted names; owned by root, none
# writable by others), dpkg installs it, the installed program converts the example to the build's
# own bytes, man reads the installed page, and dpkg removes it without a trace.
#
# Usage: tools/check_deb_package.sh [BUILD_DIR]   (default: build)
# Needs root, mandoc, lintian, dpkg-dev and man-db. It installs and removes the package cif2kavel
# on this system: for CI or a machine of its own, not a workstation with cif2kavel installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
page=doc/cif2kavel.1
expected_files=packaging/deb/files.txt

fail() {
  echo "Debian package check: $*"
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "dpkg -i and dpkg -r need root"
for tool in mandoc lintian dpkg-shlibdeps man cpack; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install mandoc lintian dpkg-dev man-db cmake)"
done
[ -x "$build/cif2kavel" ] || fail "no program $build/cif2kavel: configure and build $build first"
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPack configuration"

# The manual page: no message of any level from mandoc.
lint=$(mandoc -T lint "$page" 2>&1) || true
if [ -n "$lint" ]; then
  echo "$lint"
  fail "mandoc -T lint $page is not clean"
fi
echo "mandoc -T lint $page: clean"

# The version of the build, and the package's changelog naming it in its first entry.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"
changelog_version=$(sed -n '1s/^cif2kavel (\([^)]*\)).*/\1/p' packaging/deb/changelog)
[ "$changelog_version" = "$version" ] ||
  fail "packaging/deb/changelog begins with version '$changelog_version', the build is $version"

arch=$(dpkg --print-architecture)
deb=$build/cif2kavel_${version}_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack -G DEB failed in $build"
[ -f "$deb" ] || fail "cpack made no $deb"
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends

# lintian: errors and warnings fail the job; informational tags are shown.
lintian_output=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || {
  echo "$lintian_output"
  fail "lintian reports an error or a warning"
}
lintian_output=$(grep -v '^running with root privileges' <<<"$lintian_output" || true)
echo "lintian: no error or warning${lintian_output:+; information:}"
[ -z "$lintian_output" ] || echo "$lintian_output"

# The files, by name; then their owners and permission bits.
listing=$(dpkg-deb -c "$deb")
if ! diff -u "$expected_files" <(sed -E 's/^([^ ]+ +){5}//' <<<"$listing" | LC_ALL=C sort); then
  fail "the package's files differ from $expected_files (- expected, + in the package)"
fi
echo "Files: the $(wc -l <"$expected_files") entries of $expected_files"
if awk '$2 != "root/root" || substr($1, 9, 1) == "w" || substr($1, 6, 1) == "w"' <<<"$listing" | grep .; then
  fail "an entry above is not owned by root/root, or is writable by others than its owner"
fi

work=$(mktemp -d)
installed=0
cleanup() {
  [ "$installed" -eq 0 ] || dpkg -r cif2kavel >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

known=$(dpkg-query -W -f='${db:Status-Status}' cif2kavel 2>/dev/null) || known=not-installed
if [ "$known" != not-installed ]; then
  echo "A cif2kavel package is on this system already (left by an earlier run?): purged first"
  dpkg --purge cif2kavel >/dev/null
fi
! [ -e /usr/bin/cif2kavel ] || fail "/usr/bin/cif2kavel exists, but no package holds it"

# Installed also where dpkg is told to leave out manual pages and documentation (small images).
installed=1
dpkg -i --path-include='/usr/share/man/man1/cif2kavel.1.gz' --path-include='/usr/share/doc/cif2kavel/*' "$deb" \
  >/dev/null || fail "dpkg -i $deb failed"
echo "Installed: $(dpkg-query -W -f='${Package} ${Version} ${Status}' cif2kavel)"
[ -x /usr/bin/cif2kavel ] || fail "no /usr/bin/cif2kavel after dpkg -i"
cmp examples/example.cif /usr/share/doc/cif2kavel/examples/example.cif || fail "the installed example differs"

# The example converted by the installed program and by the build's, with the same piped replies:
# no dictionary check, the name, the block accepted.
convert() {
  local program=$1 dir=$2 status=0
  mkdir "$dir"
  cp examples/example.cif "$dir/"
  (cd "$dir" && printf '\nexample\n\n' | "$program" >console.txt 2>&1) || status=$?
  echo "$status" >"$dir/status.txt"
}
convert /usr/bin/cif2kavel "$work/installed"
convert "$(cd "$build" && pwd)/cif2kavel" "$work/built"
diff -r "$work/built" "$work/installed" || fail "the installed program's run differs from the build's"
if ! [ -f "$work/installed/acetam.ins" ] || [ "$(cat "$work/installed/status.txt")" != 0 ]; then
  fail "the installed program wrote no acetam.ins, or ended with status $(cat "$work/installed/status.txt")"
fi
echo "Example: the installed program's console, status and acetam.ins are the build's bytes"

# The manual page, found by name on the system's manual path and read without a complaint of man's.
found=/usr/share/man/man1/cif2kavel.1.gz
pages=$(man -aw cif2kavel) || fail "man -aw cif2kavel finds no page"
grep -qx "$found" <<<"$pages" || fail "man -aw cif2kavel does not find $found, only: $pages"
warnings=$(MANWIDTH=80 man --warnings -l "$found" 2>&1 >/dev/null) || fail "man -l $found failed"
[ -z "$warnings" ] || {
  echo "$warnings"
  fail "man -l $found warns"
}
shown=$(MANWIDTH=80 man cif2kavel 2>/dev/null) || fail "man cif2kavel failed"
grep -q '^NAME' <<<"$shown" || fail "man cif2kavel shows no NAME section"
echo "Manual page: $found, read by man without a warning"

dpkg -r cif2kavel >/dev/null || fail "dpkg -r cif2kavel failed"
installed=0
if dpkg -L cif2kavel >/dev/null 2>&1; then fail "dpkg -L still lists cif2kavel after dpkg -r"; fi
for path in /usr/bin/cif2kavel /usr/share/doc/cif2kavel /usr/share/man/man1/cif2kavel.1.gz; do
  ! [ -e "$path" ] || fail "$path is still there after dpkg -r"
done
echo "Removed: dpkg -L knows no cif2kavel; /usr/bin/cif2kavel, /usr/share/doc/cif2kavel and the page are gone"
