#!/usr/bin/env bash
# Runs a build folder's tests and prints a compact summary: the count, the time, and for each
# failing test its name and output. The full log stays in BUILD_DIR/test-output.log.
#   usage: tools/scripts/run-tests.sh [BUILD_DIR] [JOBS]
set -uo pipefail

build="${1:-build}"
jobs="${2:-$(nproc)}"
log="$build/test-output.log"

ctest --test-dir "$build" --output-on-failure -j "$jobs" >"$log" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  # Everything but the passing tests' lines: the failures' output and ctest's own summary.
  grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^ +Start +[0-9]+: ' "$log"
else
  grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
fi
echo "full log: $log"
exit $status
