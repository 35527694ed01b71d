#!/usr/bin/env bash
# The hostile-input checks after the main tests:
# 1. the whole test suite again, built with AddressSanitizer and
#    UndefinedBehaviorSanitizer, with any report fatal;
# 2. the soak run over every module, with more runs than the suite's own;
# 3. every libFuzzer target for a short fixed time, built with clang++.
# Every step runs even when an earlier one failed; the script fails if any did.
# PRUMO_SOAK_RUNS and PRUMO_FUZZ_SECONDS change the amounts.
set -uo pipefail
cd "$(dirname "$0")/../.."
jobs="$(nproc)"
failed=""

# A huge allocation (a node count beyond memory) must fail as std::bad_alloc,
# as it does without the sanitizer, not end the run.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/extra/lsan.supp:print_suppressions=0"

echo "--- sanitizer build"
rm -rf build-asan
if cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRUMO_SANITIZE=ON \
         -DPRUMO_BUILD_BENCH=OFF -DPRUMO_WERROR=ON && cmake --build build-asan; then
  ctest --test-dir build-asan --output-on-failure -j "$jobs" || failed="$failed sanitizer-suite"
  echo "--- soak run"
  PRUMO_SOAK_RUNS="${PRUMO_SOAK_RUNS:-10000}" build-asan/tools/soak/prumo_soak --keep build-asan ||
    failed="$failed soak"
else
  failed="$failed sanitizer-build"
fi

echo "--- fuzzing"
rm -rf build-fuzz
if cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
         -DPRUMO_FUZZ=ON -DPRUMO_BUILD_TESTS=OFF -DPRUMO_BUILD_BENCH=OFF -DPRUMO_WERROR=ON &&
   cmake --build build-fuzz --target prumo_fuzz_targets; then
  fuzz/run-fuzzers.sh "${PRUMO_FUZZ_SECONDS:-20}" build-fuzz || failed="$failed fuzzing"
else
  failed="$failed fuzz-build"
fi

if [ -n "$failed" ]; then
  echo "hostile-input checks FAILED:$failed"
  exit 1
fi
echo "hostile-input checks passed"
