#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
# ZR_CMAKE_ARGS adds configuration options (CI: -DZR_WERROR=ON); ZR_DEBUG_FLAGS replaces the
# optimisation and debug-information flags (CI: line tables only, -g1, which compiles faster).
#   ./scripts/test.sh            the sanitizer build and every test
#   ./scripts/test.sh --threads  then a second, small build with ThreadSanitizer (build/tsan, or
#                                ZR_TSAN_BUILD) of the test programs whose code starts threads,
#                                and their suites that run them: the DXF writer's formatting runs
#                                and writing thread, the safe replacement's closing thread, the
#                                point-file reader's pieces, the triangulation's passes over the
#                                points and the contour engine's tracing threads, and the kept
#                                threads of computations in pieces (test_host_dxf, test_host_compat,
#                                test_vrel_mnt, test_vrel_calcul, test_communs_calcul)
#   ./scripts/test.sh --noms     then clang-tidy's naming check (.clang-tidy) over every source file
#                                of the system's folders, from the build's compile database, and
#                                clang-format over the lines changed since ZR_FORMAT_BASE (where
#                                the branch left main)
set -euo pipefail
cd "$(dirname "$0")/.."
threads=0
noms=0
for arg in "$@"; do
  case "$arg" in
    --threads) threads=1 ;;
    --noms) noms=1 ;;
    *) echo "test.sh: unknown option '$arg' (--threads, --noms)" >&2; exit 2 ;;
  esac
done
if [ "$noms" -eq 1 ]; then ./scripts/setup.sh test noms; else ./scripts/setup.sh test; fi
build=${ZR_TEST_BUILD:-build/test}
jobs=$(nproc)
# shellcheck disable=SC2086  # the extra options are words
# The Python references were installed above: a missing one stops the configuration rather than
# skipping the suites that need it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZR_SANITIZE=ON -DZR_BENCH=OFF -DZR_REFERENCES_OBLIGATOIRES=ON \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="${ZR_DEBUG_FLAGS:--O1 -g}" ${ZR_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ "$threads" -eq 1 ]; then
  tsan=${ZR_TSAN_BUILD:-build/tsan}
  # shellcheck disable=SC2086
  cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZR_SANITIZE_THREAD=ON -DZR_BENCH=OFF \
        -DCMAKE_CXX_FLAGS_DEBUG="${ZR_DEBUG_FLAGS:--O1 -g}" ${ZR_CMAKE_ARGS:-}
  cmake --build "$tsan" -j "$jobs" --target test_host_dxf test_host_compat test_vrel_mnt test_vrel_calcul \
        test_communs_calcul
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
  # The suites that run the threads: parallel formatting (meshes kept as numbers among them),
  # saves through the writing thread and the safe replacement, large records in batches and runs
  # of binary records, point files read in pieces, the triangulation on one thread and several,
  # contour levels traced on several threads, computations in pieces on the kept threads; and
  # every suite of host/compat.
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -R '^(DxfParallelEntities|MeshNumbersBatches|DxfSave|DxfLargeRecord|XrecordBinaryRuns|TraceCourbesFils|TravauxParalleles)\.'
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -L '^test_vrel_mnt$' -R '^(PointFile|TriangulationFils)\.'
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -L '^test_host_compat$'
fi

if [ "$noms" -eq 1 ]; then
  # Each file parsed once (about 5 s of a core each), the compiler's warnings silenced (the
  # build reports them); a name against the rules stops here, what
  # clang-tidy says of the folders cmake/noms_donnes.txt leaves out is dropped.
  python3 cmake/mur_noms.py fichiers . "$build" | xargs -P "$jobs" -n 4 clang-tidy-14 --quiet --extra-arg=-w -p "$build" 2>&1 |
    python3 cmake/mur_noms.py filtrer .
  # The layout of the lines changed since the base (where this branch left main), not of the
  # whole tree.
  python3 cmake/mur_noms.py mise-en-page . "${ZR_FORMAT_BASE:-$(git merge-base HEAD main)}"
fi
