#!/usr/bin/env bash
# Remakes docs/screenshot.png from the real program: builds huevane and the
# screenshot driver, then runs huevane on a private 640x480 Xvfb with its own
# landscape picture, tinted with the offset keys.
#   tools/screenshot.sh [BUILD_DIR]   (default build/test, as ./build.sh test makes it)
# Needs what ./build.sh test installs (Xvfb, the X and zlib headers).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
if [ ! -f "$build/CMakeCache.txt" ]; then
  [ "$build" = build/test ] || { echo "screenshot.sh: $build is not a configured build folder" >&2; exit 1; }
  cmake --preset test
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target huevane_e2e_screenshot
mkdir -p docs
"$build/tests/e2e/huevane_e2e_screenshot" docs/screenshot.png 1
