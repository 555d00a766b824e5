#!/usr/bin/env bash
# Builds the oracle (a Windows program, with MinGW) and runs it under Wine in a prefix of its
# own in a temporary folder, created once for the run and removed after it.
# Usage: tests/oracle/run-oracle.sh [BUILD_DIR]
# Where the tools are missing and cannot be installed, it says so and skips; under CI
# (CI=true) that is a failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-build}"
mkdir -p "$build/oracle"
build="$(cd "$build" && pwd)"

missing_tools() {
  echo "oracle: $1" >&2
  if [[ "${CI:-}" == "true" ]]; then
    echo "oracle: CI must run the oracle: failing" >&2
    exit 1
  fi
  echo "oracle: skipped (install them with: tools/scripts/install-deps.sh oracle)" >&2
  exit 0
}

if ! "$root/tools/scripts/install-deps.sh" oracle; then
  missing_tools "Wine and the MinGW compiler are missing and cannot be installed here"
fi
compiler="$(command -v x86_64-w64-mingw32-g++ || true)"
wine="$(command -v wine64 || true)"
[[ -z "$wine" && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
[[ -n "$compiler" ]] || missing_tools "x86_64-w64-mingw32-g++ not found"
[[ -n "$wine" ]] || missing_tools "wine64 not found"
wineserver="$(dirname "$wine")/wineserver"
[[ -x "$wineserver" ]] || wineserver="$(command -v wineserver || echo wineserver)"

exe="$build/oracle/oracle.exe"
"$compiler" -std=c++20 -O1 -Wall -Wextra -Werror -static -I"$root" -o "$exe" \
  "$root"/tests/oracle/*.cpp

work="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-oracle.XXXXXX")"
export WINEPREFIX="$work/prefix"
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Quiet, no display, no add-on installers, the Western code page the tables are written for.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
if ! timeout 300 "$wine" wineboot -i >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log" >&2
  echo "oracle: the Wine prefix could not be created" >&2
  exit 1
fi
# The dialog rows create windows: Wine's null display driver gives them without a display
# (focus, activation and the dialog manager work; nothing is drawn). The desktop process
# started by wineboot picks its driver once, so the prefix's wineserver restarts after.
timeout 60 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
  >>"$work/wineboot.log" 2>&1
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w >/dev/null 2>&1 || true
timeout 300 "$wine" "$exe"
