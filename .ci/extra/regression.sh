#!/usr/bin/env bash
# The recorded runs of tests/regression/ (worked examples, random realistic cases, dialogue
# runs and large balcony beams of every module) replayed through the program just built:
# every screen, printed byte and exit status must be as recorded.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests/regression/replay.sh build/prumo
