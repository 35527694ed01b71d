#!/usr/bin/env bash
# Replays recorded cases through the program and compares them with what was
# recorded: the end-to-end cases (tests/e2e/check.sh) and the regression
# corpus (tests/regression/replay.sh) alike.
#
# A case is CASE.keys, the key file, with:
#   CASE.out      standard output, byte for byte once masked (below);
#   CASE.status   the exit status (0 when the file is absent);
#   CASE.printed  the printer's spool file, byte for byte (absent: the run
#                 must print nothing);
#   CASE.args     options for the program (one line, optional).
# The one mask: the number after "pgm-ctr:" in a fatal error's line, which
# depends on the build, is written as N.
#
# usage: replay_cases.sh [--name NAME] PRUMO PATH...
#   PATH: a case (its path without .keys) or a folder, all the cases in it.
#   With one case the differences are shown as diffs; with more, each case
#   that differs is named. The last line is "NAME: N passed, M failed".
#   PRUMO_JOBS: cases run at once (default: the processors).
#   PRUMO_UPDATE=1 records the expected files again from this run instead of
#   comparing, then shows what changed as git sees it, to be reviewed with
#   `git diff` (and committed in a change of its own) before it is kept.
set -u
name=cases
if [ "${1:-}" = --name ]; then name=$2; shift 2; fi
if [ "$#" -lt 2 ]; then
  echo "usage: replay_cases.sh [--name NAME] PRUMO PATH..." >&2
  exit 2
fi
bin=$(readlink -f "$1")
shift
jobs=${PRUMO_JOBS:-$(nproc)}
update=${PRUMO_UPDATE:-0}

# Every case runs in a folder of its own inside one folder, removed when the
# replay ends however it ends (an interruption ends it through exit).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The cases named, each as its path without .keys.
cases=()
for path in "$@"; do
  path=${path%.keys}
  if [ -d "$path" ]; then
    mapfile -t -O "${#cases[@]}" cases < <(find "$(readlink -f "$path")" -name '*.keys' | sort | sed 's/\.keys$//')
  elif [ -f "$path.keys" ]; then
    cases+=("$(readlink -f "$path.keys" | sed 's/\.keys$//')")
  else
    echo "no case $path (no $path.keys)" >&2
    exit 2
  fi
done
[ "${#cases[@]}" -gt 0 ] || { echo "no cases in $*" >&2; exit 2; }
show=0
[ "${#cases[@]}" = 1 ] && show=1

# Runs case $1 in a folder of its own and compares (or records) it; prints
# PASS, FAIL CASE (what differs) or UPDATED CASE.
one() {
  local case=$1 tmp args=() st fail=""
  tmp=$(mktemp -d -p "$work") || { echo "FAIL $case (no folder to run in)"; return; }
  [ -f "$case.args" ] && read -r -a args < "$case.args"
  ( cd "$tmp" && "$bin" "${args[@]}" --keys "$case.keys" > out 2> err ); st=$?
  sed -i -E 's/(pgm-ctr:) ?[0-9]+/\1 N/' "$tmp/out"
  if [ "$update" = 1 ]; then
    cp "$tmp/out" "$case.out"
    if [ "$st" = 0 ]; then rm -f "$case.status"; else echo "$st" > "$case.status"; fi
    if [ -f "$tmp/prumo-impressao.txt" ]; then cp "$tmp/prumo-impressao.txt" "$case.printed"; else rm -f "$case.printed"; fi
    echo "UPDATED $case"
    rm -rf "$tmp"
    return
  fi
  local want_status=0
  [ -f "$case.status" ] && want_status=$(cat "$case.status")
  if ! cmp -s "$case.out" "$tmp/out"; then
    fail+=" screens"
    [ "$show" = 1 ] && diff -u "$case.out" "$tmp/out" >&2
  fi
  if [ -f "$case.printed" ]; then
    if ! cmp -s "$case.printed" "$tmp/prumo-impressao.txt"; then
      fail+=" printed"
      [ "$show" = 1 ] && cmp "$case.printed" "$tmp/prumo-impressao.txt" >&2
    fi
  elif [ -e "$tmp/prumo-impressao.txt" ]; then
    fail+=" printed"
    [ "$show" = 1 ] && { echo "printed, expected nothing:"; cat -A "$tmp/prumo-impressao.txt"; } >&2
  fi
  if [ "$st" != "$want_status" ]; then
    fail+=" status"
    [ "$show" = 1 ] && { echo "exit status $st, expected $want_status"; cat "$tmp/err"; } >&2
  fi
  if [ -z "$fail" ]; then echo PASS; else echo "FAIL $case (status $st; differs:$fail)"; fi
  rm -rf "$tmp"
}
export -f one
export bin work update show

printf '%s\n' "${cases[@]}" | xargs -P "$jobs" -I{} bash -c 'one "$1"' _ {} > "$work/results"

if [ "$update" = 1 ]; then
  n=$(grep -c '^UPDATED' "$work/results")
  echo "$name: $n cases recorded again"
  # What changed, as git sees it: to be reviewed before it is committed.
  first=$(dirname "${cases[0]}")
  if top=$(git -C "$first" rev-parse --show-toplevel 2> /dev/null); then
    dirs=$(printf '%s\n' "${cases[@]}" | sed "s|/[^/]*$||; s|^$top/||" | sort -u)
    # shellcheck disable=SC2086
    git -C "$top" status --short -- $dirs
    # shellcheck disable=SC2086
    echo "review with: git diff --" $dirs
  fi
  exit 0
fi
grep '^FAIL' "$work/results" | sed "s|^FAIL $PWD/|FAIL |"
p=$(grep -c '^PASS' "$work/results"); f=$(grep -c '^FAIL' "$work/results")
echo "$name: $p passed, $f failed"
[ "$f" = 0 ] && [ "$p" -gt 0 ]
