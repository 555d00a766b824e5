#!/usr/bin/env bash
# The Debian packages `make package` made, checked as a user meets them: each carries the
# licence and the changelog and names its dependencies; all of them unpacked into a fresh
# folder give a host program that runs a scripted dialog from there; lintian finds no tag
# beyond those docs/packaging.md lists with their reasons.
#   usage: tests/install/check-packages.sh PACKAGE_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: $0 PACKAGE_DIR}"
fail() { echo "check-packages: $*" >&2; exit 1; }

shopt -s nullglob
debs=("$dir"/*.deb)
[[ ${#debs[@]} -gt 0 ]] || fail "no .deb in $dir (make package makes them)"
names=()
for deb in "${debs[@]}"; do names+=("$(dpkg-deb -f "$deb" Package)"); done
for wanted in libpendrake0 libpendrake-dev pendrake-host; do
  [[ " ${names[*]} " == *" $wanted "* ]] || fail "no $wanted package among ${names[*]}"
done

echo "== each package: licence, changelog, dependencies"
for deb in "${debs[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  contents=$(dpkg-deb -c "$deb")
  grep -q "usr/share/doc/$name/copyright$" <<<"$contents" || fail "$name has no copyright file"
  grep -q "usr/share/doc/$name/changelog.gz$" <<<"$contents" || fail "$name has no changelog"
  copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$name/copyright")
  grep -q '^License: Apache-2.0$' <<<"$copyright" || fail "$name's copyright names no Apache-2.0"
  depends=$(dpkg-deb -f "$deb" Depends)
  if [[ "$name" == pendrake-host ]]; then
    grep -q 'usr/share/man/man1/pendrake-host.1.gz$' <<<"$contents" || fail "$name has no manual page"
  fi
  case "$name" in
  libpendrake0) grep -q 'libxml2' <<<"$depends" || fail "$name does not depend on libxml2" ;;
  libpendrake-qt0) grep -q 'libqt6widgets6' <<<"$depends" || fail "$name does not depend on Qt" ;;
  libpendrake-dev | pendrake-host)
    grep -q 'libpendrake0 (= ' <<<"$depends" || fail "$name does not depend on libpendrake0" ;;
  esac
  echo "ok: $name ($depends)"
done

echo "== unpacked into a fresh folder"
work="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-packages-XXXXXX")"
trap 'rm -rf "$work"' EXIT
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/root"; done
export PENDRAKE_PREFIX="$work/prefix"
host="$work/root/usr/bin/pendrake-host"
"$host" --version | grep -q "^pendrake-host $(dpkg-deb -f "${debs[0]}" Version)$" ||
  fail "the unpacked host program does not tell the package's version"
cat >"$work/start-run.json" <<'JSON'
{"steps": [{"do": "dialog", "template": 6000, "steps": [
  {"do": "type", "id": 125, "text": "5"}, {"do": "type", "id": 126, "text": "6"},
  {"do": "click", "id": 1}]}]}
JSON
report=$(env -u LD_LIBRARY_PATH "$host" --script "$work/start-run.json" --screenshots "$work/shots" \
  start-run --section Packaged) || fail "the unpacked host program failed"
grep -q '"m_nFromSample": 5' <<<"$report" || fail "the scripted start-run did not report its value"
test -s "$work/shots/01-6000-start-sample-list-run.png" ||
  fail "the unpacked host program drew no screenshot (the drawing module is missing)"
echo "ok: the unpacked bin/pendrake-host ran a scripted start-run and drew its screenshots"
if [[ " ${names[*]} " == *" libpendrake-qt0 "* ]]; then
  # The Qt view's own refusal shows that the program found its window module and opened it.
  if refusal=$(QT_QPA_PLATFORM=offscreen "$host" --ui qt email-setup 2>&1); then
    fail "the unpacked host program showed a dialog on the offscreen platform"
  fi
  grep -q 'QT_QPA_PLATFORM=offscreen shows no window' <<<"$refusal" ||
    fail "the unpacked host program did not open its window module: $refusal"
  echo "ok: the unpacked bin/pendrake-host opened its Qt module"
fi

echo "== lintian"
# The tags that remain are the rows of docs/packaging.md's table: | `tag` | ... |
allowed=$(sed -n 's/^| `\([a-z0-9-]*\)` |.*/\1/p' "$here/../../docs/packaging.md" | sort -u)
found=$(lintian --tag-display-limit 0 "${debs[@]}" 2>/dev/null | sed -n 's/^[EWIPX]: [^ ]*: \([a-z0-9-]*\).*/\1/p' | sort -u)
unlisted=$(comm -23 <(echo "$found") <(echo "$allowed") | sed '/^$/d')
[[ -z "$unlisted" ]] || fail "lintian tags not listed in docs/packaging.md: $(echo $unlisted)"
echo "ok: lintian found only the listed tags: $(echo $found)"
echo "package check passed"
