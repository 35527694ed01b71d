#!/usr/bin/env bash
# Whole scripted runs of random balcony beams (1 000, 3 000 and 20 000
# nodes, with and without the printer) through two builds of the program:
# screens, printer file and exit status must agree byte for byte. The number
# after "pgm-ctr:" depends on the build and is masked.
# Usage: compare_runs.sh OLD_PRUMO NEW_PRUMO [SEEDS_PER_SIZE]
set -u
old=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
new=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
seeds=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
runs=0
for n in 1000 3000 20000; do
  for printer in "" --printer; do
    for s in $(seq 1 "$seeds"); do
      seed=$((n + s))
      python3 "$here/make_keys.py" "$n" --seed "$seed" $printer > "$tmp/beam.keys"
      for side in old new; do
        dir=$tmp/$side
        rm -rf "$dir" && mkdir -p "$dir"
        bin=$old
        [ "$side" = new ] && bin=$new
        ( cd "$dir" && "$bin" --keys ../beam.keys ) > "$dir/out" 2> "$dir/err"
        echo $? > "$dir/status"
        sed -i -E 's/(pgm-ctr:) ?[0-9]+/\1 N/' "$dir/out"
      done
      runs=$((runs + 1))
      what="$n nodes, seed $seed${printer:+, printer}"
      cmp -s "$tmp/old/out" "$tmp/new/out" || { echo "screens differ: $what"; fail=1; }
      cmp -s "$tmp/old/status" "$tmp/new/status" || { echo "exit status differs: $what"; fail=1; }
      if [ -e "$tmp/old/prumo-impressao.txt" ] || [ -e "$tmp/new/prumo-impressao.txt" ]; then
        cmp -s "$tmp/old/prumo-impressao.txt" "$tmp/new/prumo-impressao.txt" ||
          { echo "printer file differs: $what"; fail=1; }
      fi
      [ -n "$printer" ] && [ ! -s "$tmp/new/prumo-impressao.txt" ] && { echo "nothing printed: $what"; fail=1; }
    done
  done
done
echo "compare_runs: $runs runs, $([ $fail = 0 ] && echo all equal || echo DIFFERENCES)"
exit $fail
