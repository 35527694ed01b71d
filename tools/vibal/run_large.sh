#!/usr/bin/env bash
# Whole scripted run of a beam of many nodes: the run must end normally at
# the menu, print nothing, and show the far support's row and the section
# caption. Usage: run_large.sh PRUMO [NODES]
set -eu
bin=$1
n=${2:-10000}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/make_keys.py" "$n" > "$tmp/beam.keys"
status=0
( cd "$tmp" && "$bin" --keys beam.keys ) > "$tmp/out" || status=$?
fail=0
[ "$status" = 0 ] || { echo "exit status $status"; fail=1; }
[ ! -e "$tmp/prumo-impressao.txt" ] || { echo "printed, expected nothing"; fail=1; }
grep -q "^ $n       0.00        0.00        0.00 " "$tmp/out" || { echo "no row of node $n"; fail=1; }
grep -q "secao  20 x  40  cm$" "$tmp/out" || { echo "no section caption"; fail=1; }
[ "$fail" = 0 ] || tail -n 60 "$tmp/out"
exit $fail
