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
# Debian's Google Benchmark library is compiled without NDEBUG, so every program prints
# "Library was built as DEBUG". That names the benchmark library's own build, not ours: the
# programs and the code they time are built optimised (the build type is RelWithDebInfo unless
# chosen otherwise), which is what the figures measure.
echo "note: 'Library was built as DEBUG' below refers to Debian's libbenchmark, not to Pendrake" \
     "(built $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null))"
for program in "${programs[@]}"; do
  [[ -x "$program" && -f "$program" ]] || continue
  echo "== $(basename "$program")"
  "$program"
done
