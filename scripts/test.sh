#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
# ZR_CMAKE_ARGS adds configuration options (CI: -DZR_WERROR=ON); ZR_DEBUG_FLAGS replaces the
# optimisation and debug-information flags (CI: line tables only, -g1, which compiles faster).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
build=${ZR_TEST_BUILD:-build/test}
jobs=$(nproc)
# shellcheck disable=SC2086  # the extra options are words
# The Python references were installed above: a missing one stops the configuration rather than
# skipping the suites that need it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZR_SANITIZE=ON -DZR_BENCH=OFF -DZR_REFERENCES_OBLIGATOIRES=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="${ZR_DEBUG_FLAGS:--O1 -g}" ${ZR_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs"
