#!/usr/bin/env bash
# Installs the Debian packages the build needs, when some are missing; does nothing otherwise.
#   scripts/setup.sh            what the program and the example need
#   scripts/setup.sh test       also the test and benchmark libraries
#   scripts/setup.sh test bench also the benchmarks' references (CGAL, gdal_contour)
#   scripts/setup.sh test clang also clang and its sanitizer run-time (fuzzing, clang checks)
#   scripts/setup.sh test noms  also clang-tidy and clang-format (./scripts/test.sh --noms)
# Installing needs root: run as root, or with sudo available (it asks for the password).
set -euo pipefail

packages=(cmake ninja-build g++ lld ccache libboost-dev libeigen3-dev libfmt-dev libreadline-dev python3-ezdxf python3-matplotlib)
for group in "$@"; do
  case "$group" in
    test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3-mpmath python3-shapely python3-numpy python3-scipy python3-lxml python3-html5lib locales) ;;
    bench) packages+=(libcgal-dev gdal-bin) ;;
    clang) packages+=(clang libclang-rt-14-dev) ;;
    noms) packages+=(clang-tidy-14 clang-format-14) ;;
    *) echo "setup: unknown group '$group' (test, bench, clang, noms)" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: root is needed to install them; run as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
