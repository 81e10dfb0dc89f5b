#!/usr/bin/env bash
# Builds the release configuration and runs the main job on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZR_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_TESTS=OFF -DZR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
"$build/bin/zurerev" --help
