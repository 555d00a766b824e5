#!/usr/bin/env bash
# The host program on a fresh prefix: the settings round trip a dialog makes through a
# resource scope, shown command by command; then every exported dialog of the library, in the
# order of the library's list of them, played by its bundled script (tools/scripts/demo/).
#   usage: tools/scripts/demo.sh [BUILD_DIR]
set -euo pipefail

build="${1:-build}"
host="$build/tools/pendrake-host/pendrake-host"
lister="$build/tools/dialogs/pendrake-dialogs" # the library's list of its exported dialogs
for program in "$host" "$lister"; do
  if [[ ! -x "$program" ]]; then
    echo "error: $program is not built; run 'make demo'" >&2
    exit 1
  fi
done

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
# the dataset and calibration dialogs pick and the identification program the quantify dialog
# looks for; the command files go to Jobs.
: > "$prefix/drive_c/Corvanta/warmup.exe"
: > "$prefix/drive_c/Corvanta/Identify.exe"
mkdir -p "$prefix/drive_c/Corvanta/Methods" "$prefix/drive_c/Corvanta/Curves" \
  "$prefix/drive_c/Corvanta/Jobs" "$prefix/drive_c/Corvanta/Ref" \
  "$prefix/drive_c/Corvanta/Projects/Demo/Methdb" "$prefix/drive_c/LIMS/Export" \
  "$prefix/drive_c/Projects/Lipids/MethDB" "$prefix/drive_c/Projects/Lipids/CurveDB"
: > "$prefix/drive_c/Corvanta/Methods/Steroid Panel.mdb"
: > "$prefix/drive_c/Corvanta/Curves/Screening.cdb"
: > "$prefix/drive_c/Corvanta/Ref/ACTH.ref"
: > "$prefix/drive_c/Corvanta/Projects/Demo/Methdb/Cal01.pcm"
: > "$prefix/drive_c/Projects/Lipids/MethDB/Lipid Calibration.cbp"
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

# What the demo does with each dialog of the list, by the dialog's name: says what is shown,
# prepares what the dialog needs, runs the dialog's command ($2) with the dialog's bundled
# script, and shows what the command left.
demo_dialog() {
  local name="$1" command="$2" report
  case "$name" in
    "start run")
      echo "The run start, with a user process named and picked in the user-process dialog:"
      play_for start-run
      run "${play[@]}" "$command" --section SampleList12 --from 1 --to 96 --banner 'Sample list 12'
      ;;
    "real-time QC")
      echo "Real-time QC for sample list 12. Its reports go to the addresses of the QC e-mail"
      echo "   configuration in the registry, which has none yet (the next dialog sets them):"
      play_for realtime-qc
      run "${play[@]}" "$command" --section SampleList12 --banner 'Sample list 12'
      ;;
    "e-mail configuration")
      echo "The QC e-mail account, kept in the registry (the password is never shown):"
      play_for email-setup
      run "${play[@]}" "$command"
      run reg export 'HKLM\Software\Halvern\SentrelEmailing'
      ;;
    "quantify samples")
      echo "Quantify samples with the host's record; the method picked in its file dialog:"
      play_for quantify-plain
      run "${play[@]}" "$command" --params "$scripts/quantify-record.json" --banner 'Sample list 12'
      ;;
    "Brantel dataset")
      echo "A Brantel dataset from sample 49 on, with its calibration curve picked:"
      play_for quantify-brantel
      run "${play[@]}" "$command" --brantel --params "$scripts/quantify-record.json" \
        --banner 'Sample list 12'
      ;;
    "Morvane dataset")
      echo "A Morvane dataset for sample list 12. The security configuration fixes the LIMS"
      echo "   location, and naming type 1 names the LIMS file after the sample list:"
      cat > "$prefix/security.ini" <<'INI'
[LIMS]
Location=C:\LIMS\Export
NamingType=1
INI
      cat "$prefix/security.ini"
      play_for quantify
      run "${play[@]}" "$command" --morvane --params "$scripts/quantify-record.json" \
        --banner 'Sample list 12' --lims-source 'C:\Corvanta\Data\SampleList12.spl'
      ;;
    "Kestrune calibration dataset")
      echo "A Kestrune calibration dataset of the lipid project, its method picked in the"
      echo "   project's MethDB folder:"
      play_for kestrune-calib
      run "${play[@]}" "$command" --project 'C:\Projects\Lipids' \
        --sample-list 'C:\Projects\Lipids\Plate 7.spl' --from 1 --to 12
      ;;
    "Kestrune dataset")
      echo "A Kestrune dataset from the lipid project, kept in the settings file after OK:"
      play_for kestrune-dataset
      run "${play[@]}" "$command" --load --save --project 'C:\Projects\Lipids' \
        --sample-list 'C:\Projects\Lipids\Plate 7.spl' --from 1 --to 48
      ;;
    "calibration interface")
      echo "A calibration command file from a peer program, completed in \"Create Calibration"
      echo "   Dataset\": the raw file from the data browser, the reference and the method:"
      run "$command" set 'C:\Corvanta\Jobs\calibration.xml' 'Project=C:\Corvanta\Projects\Demo'
      play_for calibration-edit
      run "${play[@]}" "$command" edit 'C:\Corvanta\Jobs\calibration.xml'
      echo
      echo "The command file the peer program reads back:"
      cat "$prefix/drive_c/Corvanta/Jobs/calibration.xml"
      ;;
    "PSD interface")
      echo "A PSD command file from a peer program, completed in \"Create PSD Orvi Dataset\" with"
      echo "   the host's project and its current sample list of twelve samples:"
      run sample-list create 'C:\Corvanta\Projects\Demo\Samples\Plate 7.spl' --samples 12 \
        --data-folder 'C:\Corvanta\Projects\Demo\Data'
      run project create 'C:\Corvanta\Projects\Demo' --name 'Demo' \
        --sample-list 'C:\Corvanta\Projects\Demo\Samples\Plate 7.spl'
      run "$command" set 'C:\Corvanta\Jobs\psd.xml' 'Project=C:\Corvanta\Projects\Demo' \
        'Dataset=C:\Corvanta\Projects\Demo\Plate 7.psd'
      play_for psd-edit
      report="$(run "${play[@]}" "$command" edit 'C:\Corvanta\Jobs\psd.xml' \
        --project 'C:\Corvanta\Projects\Demo')"
      printf '%s\n' "$report"
      if ! grep -q '"Samples": "1-12"' <<<"$report"; then
        echo "error: expected the sample range 1-12" >&2
        exit 1
      fi
      echo
      echo "The command file the peer program reads back:"
      cat "$prefix/drive_c/Corvanta/Jobs/psd.xml"
      ;;
    *)
      echo "error: the demo has no step for the dialog '$name'; add one to $0" >&2
      exit 1
      ;;
  esac
}

# Every dialog of the library's list, in its order: one the host opens is played by its own
# command; one opened from another dialog was played inside that one's step.
dialogs="$("$lister")"
declare -A step_of_template=()
step=0
while IFS=$'\t' read -r -u 3 name command template parent; do
  step=$((step + 1))
  echo
  if [[ "$parent" != 0 ]]; then
    if [[ -z "${step_of_template[$parent]:-}" ]]; then
      echo "error: the dialog '$name' opens from template $parent, which no earlier step showed" >&2
      exit 1
    fi
    echo "$step. The $name dialog opens from a button of the dialog of step" \
      "${step_of_template[$parent]}, and was played there."
    continue
  fi
  step_of_template[$template]="${step_of_template[$template]:-$step}"
  printf '%s. ' "$step"
  demo_dialog "$name" "$command"
done 3<<<"$dialogs"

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
