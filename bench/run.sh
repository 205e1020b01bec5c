#!/usr/bin/env bash
# Runs huevane-bench on a private X server (Xvfb 640x480x24 on a free
# display, ended with the script), so the upload and whole-pass benchmarks
# see a real one, with repetitions and their medians.
#
#   bench/run.sh [-c CPU] [BUILD_DIR] [-- benchmark options...]
#
# -c pins the benchmarks to one CPU (taskset) on a noisy machine. BUILD_DIR
# defaults to build/release, else build.
set -euo pipefail

cpu=''
while getopts "c:" option; do
  case $option in
    c) cpu=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/.." && pwd)
build=''
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build=$1
  shift
fi
[ "${1:-}" = "--" ] && shift
if [ -z "$build" ]; then
  if [ -x "$here/build/release/huevane-bench" ]; then build=$here/build/release; else build=$here/build; fi
fi
[ -x "$build/huevane-bench" ] || { echo "run.sh: $build/huevane-bench is missing: build first" >&2; exit 1; }

. "$here/tests/support/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start
unset SDL_VIDEODRIVER

pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")
"${pin[@]}" "$build/huevane-bench" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 "$@"
