#!/usr/bin/env bash
# Runs every key file of a folder through two builds of the program and
# reports the files whose screens, messages or exit status differ: the
# check that a change of the numeric layer leaves the designs as they were.
#
# usage: compare_builds.sh PRUMO_A PRUMO_B FOLDER
#   FOLDER holds *.keys files (tools/compare/make_keys.py writes them).
# Prints "DIFF FILE" for each difference and "FOLDER: N runs, M differ";
# exits 0 only when none differ.
set -u
a=$(readlink -f "$1") b=$(readlink -f "$2") dir=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0 differ=0
for keys in "$dir"/*.keys; do
  keys=$(readlink -f "$keys")
  n=$((n + 1))
  (cd "$tmp" && "$a" --keys "$keys" > a.out 2>&1; echo "status $?" >> a.out)
  (cd "$tmp" && "$b" --keys "$keys" > b.out 2>&1; echo "status $?" >> b.out)
  cmp -s "$tmp/a.out" "$tmp/b.out" || { differ=$((differ + 1)); echo "DIFF $keys"; }
done
echo "$dir: $n runs, $differ differ"
[ "$differ" = 0 ]
