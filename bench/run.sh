#!/usr/bin/env bash
# Runs huevane-bench on a private X server (Xvfb on a free display, ended
# with the script), so the upload and whole-pass benchmarks see a real one,
# with repetitions and their medians.
#
#   bench/run.sh [-c CPU] [-s WIDTHxHEIGHT] [-w] [BUILD_DIR] [-- benchmark options...]
#
# -c pins the benchmarks to one CPU (taskset) on a noisy machine. -s sets the
# screen's size. -w runs them as a native Wayland client instead, of weston
# (its X11 backend, an output of the screen's size, on that Xvfb; DISPLAY
# unset for the benchmarks). BUILD_DIR defaults to build/test, where
# ./build.sh test builds the benchmarks, else build.
# The window canvas's figures:
#   bench/run.sh -c 1 -s 1920x1080 -- --benchmark_filter=CanvasFrame
#   bench/run.sh -c 1 -s 1920x1080 -w -- --benchmark_filter=CanvasFrame/renderer
set -euo pipefail

cpu=''
screen=640x480
wayland=''
while getopts "c:s:w" option; do
  case $option in
    c) cpu=$OPTARG ;;
    s) screen=$OPTARG ;;
    w) wayland=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "run.sh: -s wants WIDTHxHEIGHT, not $screen" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
build=''
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build=$1
  shift
fi
[ "${1:-}" = "--" ] && shift
if [ -z "$build" ]; then
  if [ -x "$here/build/test/huevane-bench" ]; then build=$here/build/test; else build=$here/build; fi
fi
[ -x "$build/huevane-bench" ] || { echo "run.sh: $build/huevane-bench is missing: ./build.sh test builds it" >&2; exit 1; }

. "$here/tests/support/xvfb.sh"
work=$(mktemp -d)
weston_pid=''
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; xvfb_stop; rm -rf "$work"' EXIT
xvfb_start -s "$screen"
unset SDL_VIDEODRIVER
if [ -n "$wayland" ]; then
  mkdir -m 700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" weston --backend=x11-backend.so --use-pixman --socket=bench \
    --width="${screen%x*}" --height="${screen#*x}" --idle-time=0 --no-config >/dev/null 2>&1 &
  weston_pid=$!
  for _ in $(seq 150); do
    [ -S "$work/runtime/bench" ] && break
    sleep 0.1
  done
  [ -S "$work/runtime/bench" ] || { echo "run.sh: weston did not start" >&2; exit 1; }
  unset DISPLAY
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=bench
fi

pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")
"${pin[@]}" "$build/huevane-bench" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 "$@"
