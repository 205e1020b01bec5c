#!/usr/bin/env bash
# Makes what the package tests look at, from a configured and built tree:
#   stage.sh BUILD_DIR OUT_DIR
# OUT_DIR/deb/     the Debian package, made by CPack as ./build.sh package makes it
# OUT_DIR/root/    that package unpacked (dpkg-deb -x), as if / were here
# OUT_DIR/prefix/  an install with cmake --install --prefix
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB -B "$out/deb" --config "$build/CPackConfig.cmake" >"$out/cpack.log" ||
  { cat "$out/cpack.log" >&2; exit 1; }
shopt -s nullglob
debs=("$out"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "stage.sh: expected one package, found ${#debs[@]}" >&2; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
cmake --install "$build" --prefix "$out/prefix" >"$out/install.log" ||
  { cat "$out/install.log" >&2; exit 1; }
