#!/usr/bin/env bash
# Replays one end-to-end case and shows what differs as diffs: CASE.keys
# through the program, its screens against CASE.out, its exit status
# against CASE.status (0 when absent), its printer file against CASE.printed
# (none: nothing printed), with the options of CASE.args
# (tests/support/replay_cases.sh, the runner of the corpus too).
# usage: check.sh PRUMO CASE (the case's path without .keys)
# PRUMO_UPDATE=1 records the case's expected files again and shows the
# change, to be reviewed with git diff.
set -u
[ "$#" = 2 ] || { echo "usage: check.sh PRUMO CASE" >&2; exit 2; }
exec "$(dirname "$0")/../support/replay_cases.sh" --name "e2e ${2##*/}" "$1" "$2"
