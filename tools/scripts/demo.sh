#!/usr/bin/env bash
# The host program on a fresh prefix: the settings round trip a dialog makes through a
# resource scope, shown command by command.
#   usage: tools/scripts/demo.sh [BUILD_DIR]
set -euo pipefail

build="${1:-build}"
host="$build/tools/pendrake-host/pendrake-host"
if [[ ! -x "$host" ]]; then
  echo "error: $host is not built; run 'make demo'" >&2
  exit 1
fi

prefix="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-demo-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

# Shows a command as one would type it, then runs it on the demo's prefix.
run() {
  local shown="" arg
  for arg in "$@"; do
    if [[ "$arg" =~ ^[A-Za-z0-9_./:=+-]+$ ]]; then shown+=" $arg"; else shown+=" '$arg'"; fi
  done
  printf '\n$ pendrake-host%s\n' "$shown"
  "$host" --prefix "$prefix" "$@"
}

# Runs a read command and checks that it printed what was written.
expect() {
  local expected="$1" output
  shift
  output="$(run "$@")"
  printf '%s\n' "$output"
  if [[ "${output##*$'\n'}" != "$expected" ]]; then
    echo "error: expected '$expected'" >&2
    exit 1
  fi
}

echo "A fresh prefix: $prefix (drive C: is its drive_c folder)"
echo
echo "Where the library's files land:"
run paths where

echo
echo "Each command opens a CPendrakeResource scope, as the host does around a dialog, and"
echo "calls the library's application object's profile functions on CORVANTA.INI:"
run settings set SampleExecute PreRunProgram 'C:\Corvanta\prerun.exe'
run settings set-int SampleExecute FromSample 1
run settings set-int SampleExecute ToSample 96

echo
echo "Read back, as the start-run dialog's LoadSettings would:"
expect 'C:\Corvanta\prerun.exe' settings get SampleExecute PreRunProgram
expect 96 settings get-int SampleExecute ToSample
expect 0 settings get-int SampleExecute QCMonitoring --default 0
expect '(none)' settings get SampleExecute PostRunProgram --default '(none)'

echo
echo "The settings file itself ($prefix/drive_c/Corvanta/CORVANTA.INI):"
cat "$prefix/drive_c/Corvanta/CORVANTA.INI"
echo
echo "The values written through the scope came back unchanged."

scripts="$(dirname "$0")/demo"
records="$build/demo-records"  # kept after the demo, beside the screenshots
rm -rf "$records"
mkdir -p "$records" "$prefix/drive_c/Corvanta"
# The user process the run start picks in its file dialog must exist, and so must the files
# the dataset dialogs pick and the identification program the quantify dialog looks for.
: > "$prefix/drive_c/Corvanta/warmup.exe"
: > "$prefix/drive_c/Corvanta/Identify.exe"
mkdir -p "$prefix/drive_c/Corvanta/Methods" "$prefix/drive_c/Corvanta/Curves" \
  "$prefix/drive_c/LIMS/Export" "$prefix/drive_c/Projects/Lipids/MethDB" \
  "$prefix/drive_c/Projects/Lipids/CurveDB"
: > "$prefix/drive_c/Corvanta/Methods/Steroid Panel.mdb"
: > "$prefix/drive_c/Projects/Lipids/MethDB/Lipid Profile.kem"
: > "$prefix/drive_c/Projects/Lipids/CurveDB/Lipid Profile.kec"

# On a desktop the dialogs open as real windows for a person to use; elsewhere the bundled
# scripts play them and the Qt view (when built) keeps a picture of each dialog shown.
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && compgen -G "$build/ui/qt/libpendrake-qt.so*" >/dev/null; then
  echo
  echo "A host session on your desktop: each dialog opens as a window; close it with OK."
  play=(--ui qt)
  play_for() { :; }
else
  shots="$build/demo-screenshots"
  rm -rf "$shots"
  echo
  echo "A host session; the scripted user plays each dialog ($scripts/*.json)."
  play_for() {
    play=(--script "$scripts/$1.json" --record "$records/$1.json")
    if compgen -G "$build/ui/qt/libpendrake-qt.so*" >/dev/null; then
      play+=(--screenshots "$shots")
    fi
  }
fi

echo
echo "1. The QC e-mail account, kept in the registry (the password is never shown):"
play_for email-setup
run "${play[@]}" email-setup
run reg export 'HKLM\Software\Halvern\SentrelEmailing'

echo
echo "2. Real-time QC for sample list 12: the address list comes from the registry:"
play_for realtime-qc
run "${play[@]}" realtime-qc --section SampleList12 --banner 'Sample list 12'

echo
echo "3. The run start, with a user process named and picked in the user-process dialog:"
play_for start-run
run "${play[@]}" start-run --section SampleList12 --from 1 --to 96 --banner 'Sample list 12'

echo
echo "4. A Morvane dataset for sample list 12. The security configuration fixes the LIMS"
echo "   location, and naming type 1 names the LIMS file after the sample list:"
cat > "$prefix/security.ini" <<'INI'
[LIMS]
Location=C:\LIMS\Export
NamingType=1
INI
cat "$prefix/security.ini"
play_for quantify
run "${play[@]}" quantify --morvane --params "$scripts/quantify-record.json" \
  --banner 'Sample list 12' --lims-source 'C:\Corvanta\Data\SampleList12.spl'

echo
echo "5. A Kestrune dataset from the lipid project, kept in the settings file after OK:"
play_for kestrune-dataset
run "${play[@]}" kestrune-dataset --load --save --project 'C:\Projects\Lipids' \
  --sample-list 'C:\Projects\Lipids\Plate 7.spl' --from 1 --to 48

echo
echo "6. A PSD command file from a peer program, completed in \"Create PSD Orvi Dataset\" with"
echo "   the host's project and its current sample list of twelve samples:"
mkdir -p "$prefix/drive_c/Corvanta/Jobs"
run sample-list create 'C:\Corvanta\Projects\Demo\Samples\Plate 7.spl' --samples 12 \
  --data-folder 'C:\Corvanta\Projects\Demo\Data'
run project create 'C:\Corvanta\Projects\Demo' --name 'Demo' \
  --sample-list 'C:\Corvanta\Projects\Demo\Samples\Plate 7.spl'
run psd-doc set 'C:\Corvanta\Jobs\psd.xml' 'Project=C:\Corvanta\Projects\Demo' \
  'Dataset=C:\Corvanta\Projects\Demo\Plate 7.psd'
play_for psd-edit
report="$(run "${play[@]}" psd-doc edit 'C:\Corvanta\Jobs\psd.xml' --project 'C:\Corvanta\Projects\Demo')"
printf '%s\n' "$report"
if ! grep -q '"Samples": "1-12"' <<<"$report"; then
  echo "error: expected the sample range 1-12" >&2
  exit 1
fi
echo
echo "The command file the peer program reads back:"
cat "$prefix/drive_c/Corvanta/Jobs/psd.xml"

if [[ -n "${shots:-}" ]]; then
  echo
  echo "What the scripted user was shown, control by control: $records/*.json"
  if [[ -d "$shots" ]]; then
    echo "and as pictures:"
    ls -1 "$shots"/*.png
  fi
fi

echo
echo "The settings file after the session:"
cat "$prefix/drive_c/Corvanta/CORVANTA.INI"
echo
echo "Demo finished."
