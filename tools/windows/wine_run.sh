#!/usr/bin/env bash
# Runs a Windows program under Wine as if it were a program of this system:
# its arguments, standard streams and exit status pass through; it runs
# without address-space randomisation (setarch -R), under which Wine starts
# reliably.
#
# usage: wine_run.sh PROGRAM.exe [ARGUMENT...]
#
# Wine's start now and then fails before the program runs at all, with
# "virtual_alloc_first_teb ... failed to map the shared user data" on
# standard error; such a run is started once more. When PRUMO_WINE_RETRIES
# names a file, a line is added to it for every run started again.
set -u
exe=$1
shift
# Wine's own messages are left out (unless WINEDEBUG asks for some), but for
# the one that tells this failure.
export WINEDEBUG=${WINEDEBUG:--all},err+virtual
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for attempt in 1 2; do
  setarch "$(uname -m)" -R wine "$exe" "$@" 2> "$err"
  status=$?
  if [ "$attempt" = 1 ] && grep -q 'failed to map the shared user data' "$err"; then
    if [ -n "${PRUMO_WINE_RETRIES:-}" ]; then echo "$exe $*" >> "$PRUMO_WINE_RETRIES"; fi
    continue
  fi
  break
done
cat "$err" >&2
exit "$status"
