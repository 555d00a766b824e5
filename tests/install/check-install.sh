#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and uses it from outside the tree as its
# users do: a program built against it twice (find_package(Pendrake) and pkg-config) that
# shows a dialog through the headless view, and the installed host program.
#   usage: tests/install/check-install.sh BUILD_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: $0 BUILD_DIR}"
build="$(cd "$build" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "== installing $build into $work/usr"
cmake --install "$build" --prefix "$work/usr" >"$work/install.log"
test -f "$work/usr/include/pendrake/pendrake.h"

# Nothing may come from the build tree: it is moved out of sight for the checks.
hidden="$build.hidden-for-install-check"
mv "$build" "$hidden"
trap 'mv "$hidden" "$build"; rm -rf "$work"' EXIT

# The consumer runs on a prefix of its own, never the user's ~/.pendrake.
export PENDRAKE_PREFIX="$work/prefix"
pcdir="$(find "$work/usr" -name 'pendrake.pc' -printf '%h\n' | head -n1)"
libdir="$(dirname "$pcdir")"

echo "== consumer through find_package(Pendrake)"
cmake -S "$here/consumer" -B "$work/cmake-build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/usr" >"$work/cmake-configure.log"
cmake --build "$work/cmake-build" >"$work/cmake-build.log"
"$work/cmake-build/consumer"

echo "== a host with services of its own, linking no stand-in"
rm -rf "$PENDRAKE_PREFIX"
cmake -S "$here/own-host" -B "$work/own-host-build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/usr" >"$work/own-host-configure.log"
cmake --build "$work/own-host-build" >"$work/own-host-build.log"
if readelf -d "$work/own-host-build/own-host" "$libdir/libpendrake.so" | grep -q 'NEEDED.*hoststandins'; then
  echo "the own host or the library needs the stand-ins" >&2
  exit 1
fi
"$work/own-host-build/own-host"

# The package's flags leave the consumer's C++ standard to the consumer, which chooses C++20.
echo "== consumer through pkg-config pendrake pendrake-headless pendrake-hoststandins"
rm -rf "$PENDRAKE_PREFIX"
export PKG_CONFIG_PATH="$pcdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
# The installed tree's libraries are found the way the consumer chooses (no -rpath comes in).
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# shellcheck disable=SC2046
c++ -std=c++20 -o "$work/pkg-consumer" "$here/consumer/main.cpp" \
  $(pkg-config --cflags --libs pendrake pendrake-headless pendrake-hoststandins)
"$work/pkg-consumer"
if pkg-config --exists pendrake-qt; then
  # shellcheck disable=SC2046
  c++ -std=c++20 -o "$work/pkg-qt-host" "$here/consumer/qt-host.cpp" \
    $(pkg-config --cflags --libs pendrake-qt pendrake-hoststandins)
fi
unset LD_LIBRARY_PATH

echo "== the installed host program"
host="$work/usr/bin/pendrake-host"
"$host" --help | grep -q '^usage: pendrake-host'
rm -rf "$PENDRAKE_PREFIX"
cat >"$work/start-run.json" <<'JSON'
{"steps": [{"do": "dialog", "template": 6000, "steps": [
  {"do": "type", "id": 125, "text": "3"}, {"do": "type", "id": 126, "text": "12"},
  {"do": "click", "id": 1}]}]}
JSON
report="$("$host" --script "$work/start-run.json" --screenshots "$work/shots" start-run --section Installed)"
test -s "$work/shots/01-6000-start-sample-list-run.png"
grep -q '"result": 1' <<<"$report"
grep -q '"m_nFromSample": 3' <<<"$report"
grep -q '"m_nToSample": 12' <<<"$report"
test -f "$PENDRAKE_PREFIX/drive_c/Corvanta/CORVANTA.INI"
echo "ok: bin/pendrake-host --help and a scripted start-run"

echo "install check passed"
