#!/usr/bin/env bash
# Runs every fuzz target for SECONDS seconds each (default 20) from the build
# folder BUILD (default build-fuzz), on corpora seeded from the end-to-end key
# files and kept in BUILD/corpus, so that a later run goes on from there.
# A failing input is written to BUILD/artifacts/ and the script exits non-zero.
# Further arguments go to libFuzzer (e.g. -jobs=4 -workers=4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="${2:-$root/build-fuzz}"
shift $(( $# > 2 ? 2 : $# ))
"$root/fuzz/seed-corpora.sh" "$build/corpus"
mkdir -p "$build/artifacts"
status=0
for target in input_line number_text program; do
  case $target in
    input_line) opts=(-max_len=300) ;;
    number_text) opts=(-max_len=16) ;;
    program) opts=(-max_len=8192 -timeout=10) ;;
  esac
  echo "=== fuzz_$target for ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" "${opts[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$@" \
      "$build/corpus/$target" > "$build/fuzz-$target.log" 2>&1; then
    echo "fuzz_$target FAILED; see $build/fuzz-$target.log and $build/artifacts/"
    grep -v '^"' "$build/fuzz-$target.log" | tail -40
    status=1
  else
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$build/fuzz-$target.log" || true
  fi
done
exit $status
