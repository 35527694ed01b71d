#!/usr/bin/env bash
# Start-up cost: a whole scripted lever-beam run (the worked example's keys)
# against the start of a bare C++ program built with the program's own
# compiler and Release flags, timed together in one hyperfine run, as the
# ratio of the two means.
#
# usage: bench/startup.sh [BUILD_DIR]   (default build; a Release build)
# Prints hyperfine's table and a last line "ratio R": the run takes R times
# the bare start. Exit status 1 when R is above PRUMO_STARTUP_LIMIT (when set).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (Debian package hyperfine)"; exit 2; }
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "no CMake build in $build"; exit 2; }
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
flags="$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$cache") $(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$cache")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck disable=SC2086  # the flags are words
"${cxx:-c++}" -std=c++20 $flags bench/bare_main.cpp -o "$tmp/bare"
keys=tests/e2e/vigal/worked_example.keys
hyperfine -N --warmup 50 --runs "${PRUMO_STARTUP_RUNS:-1000}" --export-json "$tmp/times.json" \
  -n bare "$tmp/bare" \
  -n "prumo --keys (lever beam)" "$build/prumo --keys $keys"
ratio=$(python3 - "$tmp/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("%.2f" % (r[1]["mean"] / r[0]["mean"]))
PY
)
echo "ratio $ratio"
if [ -n "${PRUMO_STARTUP_LIMIT:-}" ]; then
  python3 -c 'import sys; sys.exit(float(sys.argv[1]) > float(sys.argv[2]))' "$ratio" "$PRUMO_STARTUP_LIMIT" ||
    { echo "above the limit of $PRUMO_STARTUP_LIMIT"; exit 1; }
fi
