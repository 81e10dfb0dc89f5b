#!/bin/sh
# Builds the fuzz targets with clang without configuring the whole tree: only the modules the
# DXF reader needs (core, ge, db, dxf). Usage: fuzz/build.sh OUTDIR
set -e
out=${1:-/tmp/zr_fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I$root/host -DZR_SUPPORT_DIR=\"$root/support\""
srcs="$root/host/core/*.cpp $root/host/ge/*.cpp $root/host/db/*.cpp $root/host/dxf/*.cpp"
clang++ $flags $root/host/dxf/tagreader.cpp $root/host/dxf/dxfvalue.cpp $root/host/dxf/groupcode.cpp $root/fuzz/dxf_tags_fuzz.cpp -o "$out/dxf_tags_fuzz"
clang++ $flags $srcs $root/fuzz/dxf_read_fuzz.cpp -o "$out/dxf_read_fuzz"
