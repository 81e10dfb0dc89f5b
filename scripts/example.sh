#!/usr/bin/env bash
# Builds the release configuration and runs the main job: zurerev triangulates a real point set
# (examples/tb_rand_10k.xyz) into the drawing's terrain model and draws its TIN as a polyface
# mesh, saves the drawing, and the result is checked and drawn to a PNG beside it. A second job
# draws a cross-section sheet through the LISP service plug-ins.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=${ZR_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_TESTS=OFF -DZR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

out=${ZR_OUT:-$build/terrain.dxf}
"$build/bin/zurerev" --script examples/terrain.scr --save-as "$out"
/usr/bin/python3 examples/check_terrain.py "$out" examples/tb_rand_10k.xyz "${out%.dxf}.png"
echo "example: $out written, checked and drawn to ${out%.dxf}.png"

coupe=$build/profil_travers.dxf
"$build/bin/zurerev" --script examples/profil_travers.scr --save-as "$coupe"
/usr/bin/python3 examples/check_profil_travers.py "$coupe"
echo "example: $coupe written and checked"
