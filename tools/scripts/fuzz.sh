#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang in their own build folder and runs each for a while,
# starting from its seed corpus in fuzz/corpus/NAME. What a run finds new goes to the build
# folder's corpus, never into the tree; a crash leaves its input there as crash-* and fails
# the run. Prints the executions of each target.
#   usage: tools/scripts/fuzz.sh [SECONDS_PER_TARGET] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-60}"
build="${2:-build-fuzz}"
clang="${CLANG:-/usr/bin/clang++}"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_C_COMPILER="${clang%++}" -DPENDRAKE_BUILD_FUZZ=ON -DBUILD_TESTING=OFF \
    -DPENDRAKE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo ${FUZZ_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_targets

# The targets write their files in a prefix under TMPDIR; in memory, a write's fsync costs
# nothing, so the settings target runs many times faster.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
summary=()
for program in "$build"/fuzz/fuzz_*; do
  [[ -x "$program" && -f "$program" ]] || continue
  name="$(basename "$program")"
  seeds="fuzz/corpus/${name#fuzz_}"
  found="$build/fuzz-corpus/${name#fuzz_}"
  artifacts="$build/fuzz-artifacts/${name#fuzz_}/"
  mkdir -p "$found" "$artifacts"
  echo "== $name: $seconds s from $seeds"
  log="$build/fuzz-artifacts/$name.log"
  if "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" "$found" "$seeds" >"$log" 2>&1; then
    result="ok"
  else
    result="FAILED (see $log and $artifacts)"
    status=1
    tail -n 40 "$log" >&2
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  summary+=("$(printf '%-26s %12s executions  %s' "$name" "${runs:-?}" "$result")")
done
printf '%s\n' "${summary[@]}"
exit "$status"
