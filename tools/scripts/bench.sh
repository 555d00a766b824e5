#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
#   usage: tools/scripts/bench.sh [BUILD_DIR]
set -euo pipefail

build="${1:-build}"
shopt -s nullglob
programs=("$build"/bench/bench_*)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "error: no bench_* programs in $build/bench; build with PENDRAKE_BUILD_BENCH=ON" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  [[ -x "$program" && -f "$program" ]] || continue
  echo "== $(basename "$program")"
  "$program"
done
