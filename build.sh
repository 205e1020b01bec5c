#!/usr/bin/env bash
# Set up, build and run Huevane on Debian or Ubuntu.
#   ./build.sh demo   install what is missing, make a Release build, run the demo
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh windows  install what is missing, cross-build huevane.exe for
#                       Windows, run its tests under Wine on a virtual X server
#   ./build.sh package  install what is missing, build the Debian package
#                       build/package/huevane_<version>_<arch>.deb
#   ./build.sh web [PORT]  install what is missing, build the browser version
#                       into build/web and serve it on 127.0.0.1 (default
#                       port 8080) until stopped
#   ./build.sh web-test install what is missing, build the browser version,
#                       run its tests under node and headless Chromium
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

demo_packages=(cmake make g++ pkg-config libsdl2-dev libx11-dev libbenchmark-dev)
# The font generator's (libfreetype-dev, fonts-dejavu-core); a Wayland
# compositor on X for the native Wayland tests (weston, with Mesa for SDL's
# renderer there).
test_packages=("${demo_packages[@]}" libgtest-dev libgmock-dev
  xvfb xauth openbox xdotool x11-utils libx11-dev libxtst-dev libxdamage-dev zlib1g-dev time
  clang libclang-rt-dev strace
  lintian desktop-file-utils appstream man-db groff-base dpkg-dev file
  libfreetype-dev fonts-dejavu-core
  weston libegl-mesa0 libgl1-mesa-dri)
# CPack's Debian generator needs dpkg-shlibdeps (dpkg-dev) and file to
# find the package's dependencies.
package_packages=("${demo_packages[@]}" dpkg-dev file)
windows_packages=(cmake make g++ libgtest-dev g++-mingw-w64-x86-64 wine wine64
  xvfb openbox libx11-dev libxtst-dev libgl1-mesa-dri)
# emscripten brings clang, binaryen and node-acorn; it needs node, which the
# machine has (Debian's npm package would replace the machine's node and npm).
web_packages=(cmake make emscripten googletest)
web_test_packages=("${web_packages[@]}" chromium)

# Installs the missing packages with apt-get, as root or through sudo; with
# neither, prints the exact command and stops.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local install=(apt-get install -y --no-install-recommends "${missing[@]}")
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "build.sh: these packages are missing: ${missing[*]}" >&2
      echo "build.sh: install them as root, then run this again:" >&2
      echo "  sudo apt-get update && sudo ${install[*]}" >&2
      exit 1
    fi
  fi
  echo "build.sh: installing ${missing[*]}" >&2
  # Through env, so that sudo does not drop the setting.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
}

require_node() {
  local tool
  for tool in node npm; do
    command -v "$tool" >/dev/null || {
      echo "build.sh: $tool is missing: the browser version is built and tested with node and npm" >&2
      exit 1
    }
  done
}

build_preset() {  # configure and build one of CMakePresets.json's presets
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
}

case "${1:-}" in
  demo)
    ensure_packages "${demo_packages[@]}"
    build_preset release
    exec ./build/release/huevane
    ;;
  test)
    ensure_packages "${test_packages[@]}"
    # Every test on a Release build; X-server tests start their own Xvfb.
    build_preset test
    ctest --preset test -j "$jobs"
    # The unit and platform tests again under the address and
    # undefined-behaviour sanitizers.
    build_preset asan
    ctest --preset asan -j "$jobs"
    # The picture decoder under libFuzzer for a bounded time.
    tests/fuzz/run.sh 60
    ;;
  windows)
    ensure_packages "${windows_packages[@]}"
    # GoogleTest for Windows, from the sources Debian ships in libgtest-dev:
    # not part of this project, so built by hand into the prefix that the
    # windows preset names.
    cmake -S /usr/src/googletest -B build/windows-gtest \
      --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_PREFIX="$PWD/build/windows-gtest/prefix"
    cmake --build build/windows-gtest -j "$jobs" --target install
    build_preset windows
    # The tests pack build/windows/huevane-<version>-windows-x86_64.zip
    # first (cpack --preset windows does the same) and run what it holds.
    ctest --preset windows -j "$jobs"
    ;;
  package)
    ensure_packages "${package_packages[@]}"
    build_preset package
    cpack --preset package
    ;;
  web)
    ensure_packages "${web_packages[@]}"
    require_node
    build_preset web
    exec node tools/serve_web.mjs build/web "${2:-8080}"
    ;;
  web-test)
    ensure_packages "${web_test_packages[@]}"
    require_node
    # puppeteer-core, exactly as package-lock.json pins it; it drives the
    # chromium package, never a browser of its own.
    (cd tests/web && npm ci --no-audit --no-fund)
    build_preset web
    ctest --preset web -j "$jobs"
    ;;
  *)
    echo "usage: $0 demo|test|windows|package|web [PORT]|web-test" >&2
    exit 2
    ;;
esac
