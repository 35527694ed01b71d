#!/usr/bin/env bash
# Replays CASE.keys through the program and compares standard output with
# CASE.out and the exit status with CASE.status (0 when that file is absent).
# Options for the program may be given in CASE.args (one line).
# The printer's spool file is compared byte for byte with CASE.printed; with
# no CASE.printed the run must print nothing.
# The number after "pgm-ctr:" depends on the build and is masked.
# PRUMO_UPDATE=1 rewrites the expected files instead of comparing.
set -u
bin=$1
case=$2
args=()
[ -f "$case.args" ] && read -r -a args < "$case.args"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
( cd "$tmp" && "$bin" "${args[@]}" --keys "$case.keys" ) > "$tmp/out" 2> "$tmp/err"
status=$?
sed -i -E 's/(pgm-ctr:) ?[0-9]+/\1 N/' "$tmp/out"
want_status=0
[ -f "$case.status" ] && want_status=$(cat "$case.status")
if [ "${PRUMO_UPDATE:-0}" = 1 ]; then
  cp "$tmp/out" "$case.out"
  if [ "$status" = 0 ]; then rm -f "$case.status"; else echo "$status" > "$case.status"; fi
  if [ -f "$tmp/prumo-impressao.txt" ]; then cp "$tmp/prumo-impressao.txt" "$case.printed"; else rm -f "$case.printed"; fi
  echo "updated $case"
  exit 0
fi
fail=0
if ! diff -u "$case.out" "$tmp/out"; then fail=1; fi
if [ -f "$case.printed" ]; then
  if ! cmp "$case.printed" "$tmp/prumo-impressao.txt"; then fail=1; fi
elif [ -f "$tmp/prumo-impressao.txt" ]; then
  echo "printed, expected nothing:"; cat -A "$tmp/prumo-impressao.txt"; fail=1
fi
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"; cat "$tmp/err"; fail=1
fi
exit $fail
