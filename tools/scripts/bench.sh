#!/usr/bin/env bash
# Runs every benchmark program of a build folder, then lists each figure that has a goal (a
# counter NAME beside a counter NAME_goal_max, see bench/GoalCounters.h) with its goal.
#   usage: tools/scripts/bench.sh [BUILD_DIR] [benchmark options...]
# BENCH_STRICT=1 makes a missed goal fail the run (exit status 1).
set -euo pipefail

build="${1:-build}"
shift || true
shopt -s nullglob
programs=("$build"/bench/bench_*)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "error: no bench_* programs in $build/bench; build with PENDRAKE_BUILD_BENCH=ON" >&2
  exit 1
fi
if ! command -v jq >/dev/null 2>&1; then
  echo "error: jq is needed for the summary of goals (make deps installs it)" >&2
  exit 1
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# The Qt view's benchmark runs offscreen unless a platform is chosen.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# Debian's Google Benchmark library is compiled without NDEBUG, so every program prints
# "Library was built as DEBUG". That names the benchmark library's own build, not ours: the
# programs and the code they time are built optimised (the build type is RelWithDebInfo unless
# chosen otherwise), which is what the figures measure.
echo "note: 'Library was built as DEBUG' below refers to Debian's libbenchmark, not to Pendrake" \
     "(built $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null))"
for program in "${programs[@]}"; do
  [[ -x "$program" && -f "$program" ]] || continue
  name=$(basename "$program")
  echo "== $name"
  "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@"
done

echo
echo "== Goals (measured beside its goal; ratios are ours / the peer's time, measured alternately)"
summary=$(jq -r '
  .benchmarks[]
  | select(.run_type == "iteration")
  | . as $run
  | [ keys[] | select(endswith("_goal_max")) | rtrimstr("_goal_max") ][]
  | select($run[.] != null)
  | [ $run.name, ., ($run[.] | tostring), ($run[. + "_goal_max"] | tostring),
      (if $run[.] <= $run[. + "_goal_max"] then "met" else "MISSED" end) ]
  | @tsv' "$results"/*.json)
if [[ -z "$summary" ]]; then
  echo "(no benchmark reported a goal)"
  exit 0
fi
printf '%s\n' "$summary" | awk -F'\t' '
  { printf "%-52s %-18s %12.4g  goal <= %-6g %s\n", $1, $2, $3, $4, $5 }
  $5 == "MISSED" { missed++ }
  END { if (missed) printf "\n%d goal(s) missed\n", missed; else print "\nevery goal met" }'
if [[ "${BENCH_STRICT:-0}" == 1 ]] && grep -q $'\tMISSED$' <<<"$summary"; then
  exit 1
fi
