#!/usr/bin/env bash
# Whole scripted run of a balcony beam of many nodes (the key file of
# tools/vibal/make_keys.py), timed by hyperfine for one or more builds of the
# program in one run, so that their times compare as a ratio.
# Usage: whole_run.sh NODES PRUMO [PRUMO...]
set -eu
n=$1
shift
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/tools/vibal/make_keys.py" "$n" > "$tmp/beam.keys"
cmds=()
for bin in "$@"; do
  bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
  cmds+=("cd $tmp && $bin --keys beam.keys > /dev/null")
done
hyperfine --warmup 1 --runs "${RUNS:-10}" "${cmds[@]}"
