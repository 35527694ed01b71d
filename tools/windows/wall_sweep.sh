#!/usr/bin/env bash
# The retaining wall over a sweep of friction angles and embankment slopes,
# run through two builds of the program (Linux's, and Windows's under Wine),
# whose screens and exit status must be the same for every wall: the angle
# functions, the numbers and their text agree across the two systems.
#
# usage: wall_sweep.sh LINUX_PRUMO WINDOWS_PRUMO [WALLS]
#   WINDOWS_PRUMO runs the Windows program as a program of this system
#   (tools/windows/wine_run.sh PROGRAM.exe, through a script of one line).
#   WALLS (default 3000) walls, one run each (the wall ends the program):
#   friction angles from 18 to 44 degrees in irregular steps, each with 60
#   slopes from -12 degrees up to the friction angle; the soil, the height,
#   the load and the materials vary with them.
# Prints the walls whose runs differ and "wall sweep: N passed, M failed";
# exits 0 only when none differ.
set -euo pipefail
linux=$(readlink -f "$1")
windows=$(readlink -f "$2")
walls=${3:-3000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One folder of 100 walls to a batch, run one after another.
awk -v walls="$walls" -v dir="$tmp" 'BEGIN {
  slopes = 60
  angles = int((walls + slopes - 1) / slopes)
  n = 0
  for (a = 0; a < angles && n < walls; ++a) {
    phi = 18 + 26 * a / angles + 0.013 * (a % 7)
    for (k = 0; k < slopes && n < walls; ++k) {
      i = k == slopes - 1 ? phi : -12 + (phi + 12) * k / (slopes - 1)
      batch = sprintf("%s/batch-%02d", dir, int(n / 100))
      if (n % 100 == 0) system("mkdir -p " batch)
      file = sprintf("%s/wall-%04d.keys", batch, n)
      # menu 6; friction angle, unit weight, allowed soil pressure, height,
      # slope, load; fck, steel grade and type; the space bar at the pause.
      printf "6\n%.2f\n%.2f\n%d\n%.1f\n%.2f\n%.2f\n%d\n%d\n%s\n \n", \
             phi, 1.6 + 0.1 * (n % 4), 12 + (n % 9), 2.5 + 0.5 * (n % 6), i, \
             0.25 * (n % 5), 150 + 30 * (n % 3), (n % 2 ? 60 : 50), (n % 3 ? "a" : "b") > file
      close(file)
      ++n
    }
  }
}'

batch() {  # linux program, windows program, batch folder
  local keys
  cd "$3"
  for keys in wall-*.keys; do
    "$1" --keys "$keys" --printer "$keys.linux.printer" > "$keys.linux" 2> /dev/null
    echo $? >> "$keys.linux"
    "$2" --keys "$keys" --printer "$keys.windows.printer" > "$keys.windows" 2> /dev/null
    echo $? >> "$keys.windows"
  done
}
export -f batch
ls -d "$tmp"/batch-* | xargs -P "$(nproc)" -I{} bash -c 'batch "$0" "$1" {}' "$linux" "$windows"

passed=0 failed=0 drawings=0
for keys in "$tmp"/batch-*/wall-*.keys; do
  if cmp -s "$keys.linux" "$keys.windows" && [ "$(tail -1 "$keys.linux")" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $(basename "$keys"): $(paste -sd' ' "$keys" | cut -c1-80)"
    [ "$failed" -gt 3 ] || diff "$keys.linux" "$keys.windows" | head -10 || true
  fi
  if grep -q '^=== screen 1 graphics' "$keys.linux"; then drawings=$((drawings + 1)); fi
done
echo "retaining walls: $walls walls, $drawings of them drawn"
echo "wall sweep: $passed passed, $failed failed"
[ "$failed" = 0 ]
