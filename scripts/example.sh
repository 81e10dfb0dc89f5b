#!/usr/bin/env bash
# Builds the release configuration and runs the main job on the bundled example: zurerev draws a
# cross-section sheet from a script through the plug-ins, saves it, and the result is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=${ZR_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_TESTS=OFF -DZR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
out=${ZR_OUT:-$build/profil_travers.dxf}
"$build/bin/zurerev" --script examples/profil_travers.scr --save-as "$out"
/usr/bin/python3 examples/check_profil_travers.py "$out"
echo "example: $out written and checked"
