#!/usr/bin/env bash
# A packager's build, checked as a distribution uses it: configured for /usr with a multiarch
# libdir and BUILD_TESTING=OFF, installed with DESTDIR into a staging folder, then moved
# elsewhere. The moved tree loads its own libraries (RUNPATH relative to each file), names no
# stand-in in the library, and its host program runs a scripted dialog and draws its pictures.
#   usage: tests/install/check-staged.sh BUILD_DIR
set -euo pipefail

build="${1:?usage: $0 BUILD_DIR}"
build="$(cd "$build" && pwd)"
fail() { echo "check-staged: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ "$prefix" == /usr ]] || fail "$build is not configured for /usr (it has '$prefix')"

# BUILD_TESTING=OFF builds no test.
if compgen -G "$build/tests/test_*" >/dev/null; then
  fail "BUILD_TESTING=OFF, yet $build/tests holds test programs"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-staged-XXXXXX")"
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/stage" cmake --install "$build" >"$work/install.log"
mkdir -p "$work/moved/somewhere"
mv "$work/stage/usr" "$work/moved/somewhere/else"
root="$work/moved/somewhere/else"

echo "== RUNPATH of the moved tree"
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
for lib in "$root/$libdir"/libpendrake*.so.*.*; do
  [[ -L "$lib" ]] && continue
  rp=$(runpath "$lib")
  [[ -z "$rp" || "$rp" == '$ORIGIN' ]] || fail "$(basename "$lib") has RUNPATH '$rp' (only \$ORIGIN)"
done
expected="\$ORIGIN/$(realpath -m --relative-to="/usr/bin" "/usr/$libdir")"
[[ "$(runpath "$root/bin/pendrake-host")" == "$expected" ]] ||
  fail "bin/pendrake-host has RUNPATH '$(runpath "$root/bin/pendrake-host")', not '$expected'"
if readelf -d "$root/$libdir/libpendrake.so" | grep -q 'NEEDED.*hoststandins'; then
  fail "libpendrake.so needs the host stand-ins"
fi
for pc in "$root/$libdir"/pkgconfig/*.pc; do
  grep -q -- '-rpath' "$pc" && fail "$(basename "$pc") puts -rpath into its consumers"
  grep -q -- '-std=' "$pc" && fail "$(basename "$pc") sets the consumer's C++ standard"
done
echo "ok: libraries \$ORIGIN, the program $expected, no stand-in needed, no -rpath or -std="

echo "== the moved host program"
export PENDRAKE_PREFIX="$work/prefix"
cat >"$work/start-run.json" <<'JSON'
{"steps": [{"do": "dialog", "template": 6000, "steps": [
  {"do": "type", "id": 125, "text": "4"}, {"do": "type", "id": 126, "text": "8"},
  {"do": "click", "id": 1}]}]}
JSON
# Its screenshots need the drawing module, which the moved platform library finds in its own
# folder's pendrake/.
report="$(env -u LD_LIBRARY_PATH "$root/bin/pendrake-host" --script "$work/start-run.json" \
  --screenshots "$work/shots" start-run --section Staged)" || fail "the moved host program failed"
grep -q '"m_nFromSample": 4' <<<"$report" || fail "the scripted start-run did not report its value"
test -s "$work/shots/01-6000-start-sample-list-run.png" ||
  fail "the moved host program drew no screenshot (is pendrake/pendrake-drawing.so installed?)"
echo "staged install check passed"
