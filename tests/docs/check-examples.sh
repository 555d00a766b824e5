#!/usr/bin/env bash
# Runs the shell examples of the documents as a reader would paste them, on a fresh prefix:
# every line of a fenced block that starts with "$ " is a command (a trailing backslash
# continues it); the lines after it, up to the next command, are what it must print. A
# command must succeed, and print exactly that when something is shown. Each document gets
# a fresh scratch folder and prefix; the examples' /tmp/p stands for a folder in it.
#   usage: tests/docs/check-examples.sh HOST_PROGRAM SOURCE_DIR
set -euo pipefail

host="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-examples-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$host" "$work/bin/pendrake-host"

failures=0
examples=0

# Runs one command with what it must print ($2, maybe empty) in the document's folder.
check() {
  local doc="$1" command="$2" expected="$3" scratch="$4" output status
  command="${command//\/tmp\/p/$scratch/p}"
  expected="${expected//\/tmp\/p/$scratch/p}"
  examples=$((examples + 1))
  set +e
  output="$(cd "$scratch" && env -i PATH="$work/bin:/usr/bin:/bin" HOME="$scratch/home" \
    PENDRAKE_PREFIX="$scratch/prefix" bash -c "$command" 2>"$scratch/stderr")"
  status=$?
  set -e
  if [[ $status -ne 0 ]]; then
    echo "FAILED ($doc): exit status $status: $command" >&2
    sed 's/^/    /' "$scratch/stderr" >&2
    failures=$((failures + 1))
  elif [[ -n "$expected" && "$output" != "$expected" ]]; then
    echo "FAILED ($doc): $command" >&2
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$output") | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
}

for doc in "$source_dir"/README.md "$source_dir"/docs/*.md; do
  name="${doc#"$source_dir"/}"
  scratch="$work/$(basename "$doc" .md)"
  mkdir -p "$scratch/home"
  ln -s "$source_dir/tools" "$scratch/tools" # the bundled scripts, as from the source tree
  in_block=0 command="" expected="" continuing=0
  while IFS= read -r line || [[ -n "$line" ]]; do
    if [[ "$line" =~ ^\`\`\` ]]; then
      if [[ $in_block -eq 1 && -n "$command" ]]; then
        check "$name" "$command" "$expected" "$scratch"
      fi
      in_block=$((1 - in_block)) command="" expected="" continuing=0
      continue
    fi
    [[ $in_block -eq 1 ]] || continue
    if [[ $continuing -eq 1 ]]; then
      command+=$'\n'"$line"
    elif [[ "$line" == '$ '* ]]; then
      [[ -z "$command" ]] || check "$name" "$command" "$expected" "$scratch"
      command="${line#\$ }" expected=""
    elif [[ -n "$command" ]]; then
      expected+="${expected:+$'\n'}$line"
    fi
    # Only a command continues on the next line, never what it prints.
    if [[ -n "$command" && -z "$expected" && "$line" == *\\ ]]; then
      continuing=1
    else
      continuing=0
    fi
  done <"$doc"
done

echo "$examples documented commands run, $failures failed"
[[ $failures -eq 0 ]]
