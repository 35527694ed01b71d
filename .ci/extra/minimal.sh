#!/usr/bin/env bash
# The build with every optional part left out (no terminal, PNG pictures,
# memorial, window or web server): the core alone must build with warnings
# as errors and pass its own tests, the tests of the parts it lacks not made.
# About a minute on the CI machine (the build most of it).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-minimal
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -rf "$out"
cmake --preset minimal -DPRUMO_WERROR=ON
cmake --build "$out" -j "$jobs"
ctest --test-dir "$out" --output-on-failure -j "$jobs"
