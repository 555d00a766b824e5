#!/usr/bin/env bash
# A PNG of every dialog of the library as it opens, drawn by the Qt view on Qt's offscreen
# platform (no display needed), into docs/images/.
#   usage: tools/scripts/screenshots.sh [BUILD_DIR] [FOLDER]
set -euo pipefail

build="${1:-build}"
folder="${2:-docs/images}"
program="$build/ui/qt/pendrake-screenshots"
# Brings the program up to date when the build has it (it needs Qt 6).
cmake --build "$build" --target pendrake-screenshots >/dev/null 2>&1 || true
if [[ ! -x "$program" ]]; then
  echo "error: $program is not built; it needs Qt 6 (qt6-base-dev) and 'make build'" >&2
  exit 1
fi

mkdir -p "$folder"
QT_QPA_PLATFORM=offscreen "$program" "$folder"
echo "Screenshots written to $folder:"
ls -1 "$folder"/*.png
