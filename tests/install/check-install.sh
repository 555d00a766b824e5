#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and builds a program outside the tree
# against it twice: with find_package(Pendrake) and with pkg-config. Each must compile,
# link and run.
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

# The consumer runs on a prefix of its own, never the user's ~/.pendrake.
export PENDRAKE_PREFIX="$work/prefix"
libdir="$(find "$work/usr" -name 'pendrake.pc' -printf '%h\n' | head -n1)"

echo "== consumer through find_package(Pendrake)"
cmake -S "$here/consumer" -B "$work/cmake-build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/usr" >"$work/cmake-configure.log"
cmake --build "$work/cmake-build" >"$work/cmake-build.log"
"$work/cmake-build/consumer"

echo "== consumer through pkg-config pendrake"
rm -rf "$PENDRAKE_PREFIX"
export PKG_CONFIG_PATH="$libdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
# shellcheck disable=SC2046
c++ -o "$work/pkg-consumer" "$here/consumer/main.cpp" $(pkg-config --cflags --libs pendrake)
"$work/pkg-consumer"

echo "install check passed"
