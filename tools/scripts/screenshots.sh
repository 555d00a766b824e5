#!/usr/bin/env bash
# A PNG of every dialog of the library as it opens, drawn by the Qt view on Qt's offscreen
# platform (no display needed), into docs/images/: once at scale 1 (NAME.png) and once on a
# screen of scale factor 2 (NAME@2x.png, twice the pixels each way).
#   usage: tools/scripts/screenshots.sh [BUILD_DIR] [FOLDER]
set -euo pipefail

build="${1:-build}"
folder="${2:-docs/images}"
program="$build/tools/screenshots/pendrake-screenshots"
# Brings the program up to date when the build has it (it needs Qt 6).
cmake --build "$build" --target pendrake-screenshots >/dev/null 2>&1 || true
if [[ ! -x "$program" ]]; then
  echo "error: $program is not built; it needs Qt 6 (qt6-base-dev) and 'make build'" >&2
  exit 1
fi

mkdir -p "$folder"
QT_QPA_PLATFORM=offscreen "$program" "$folder"

# The scale-2 pass draws into a folder of its own, then each picture gets its @2x name.
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"' EXIT
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$program" "$scaled" >/dev/null
for picture in "$scaled"/*.png; do
  name=$(basename "$picture" .png)
  mv "$picture" "$folder/$name@2x.png"
done

echo "Screenshots written to $folder:"
ls -1 "$folder"/*.png
