#!/usr/bin/env bash
# Random balcony beams of 1 000, 3 000 and 20 000 nodes, with and without
# the printer (tools/vibal/make_keys.py --seed), replayed through PRUMO:
# the SHA-256 of the screens, of the printer file and the exit status must
# be those recorded in recorded_runs.txt (from the program before the
# fast number text and grid solve). The number after "pgm-ctr:" depends on
# the build and is masked.
# Usage: recorded_runs.sh PRUMO          compare
#        recorded_runs.sh PRUMO --record  write recorded_runs.txt instead
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
record=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cases=()
for n in 1000 3000 20000; do
  for seed in $((n + 1)) $((n + 2)); do
    cases+=("$n $seed -" "$n $seed --printer")
  done
done
lines=()
for c in "${cases[@]}"; do
  read -r n seed printer <<< "$c"
  [ "$printer" = - ] && printer=""
  rm -rf "$tmp/run" && mkdir "$tmp/run"
  python3 "$here/make_keys.py" "$n" --seed "$seed" $printer > "$tmp/beam.keys"
  ( cd "$tmp/run" && "$bin" --keys ../beam.keys ) > "$tmp/out" 2> /dev/null
  status=$?
  sed -i -E 's/(pgm-ctr:) ?[0-9]+/\1 N/' "$tmp/out"
  screens=$(sha256sum < "$tmp/out" | cut -c1-64)
  printed=-
  [ -e "$tmp/run/prumo-impressao.txt" ] && printed=$(sha256sum < "$tmp/run/prumo-impressao.txt" | cut -c1-64)
  lines+=("$n $seed ${printer:-no-printer} $status $screens $printed")
done
if [ "$record" = --record ]; then
  printf '%s\n' "${lines[@]}" > "$here/recorded_runs.txt"
  echo "recorded ${#lines[@]} runs"
  exit 0
fi
if diff <(printf '%s\n' "${lines[@]}") "$here/recorded_runs.txt"; then
  echo "recorded_runs: ${#lines[@]} runs as recorded"
else
  echo "recorded_runs: runs differ from the record (nodes seed printer status screens printed)"
  exit 1
fi
