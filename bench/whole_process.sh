#!/usr/bin/env bash
# The whole program's cost on a private X server: CPU at rest, with a key
# held down, with the palette changing every frame (and the changed frames
# presented per second, the CPU of each), minimised and after a failed
# reload, peak memory, and the time from dismissing the help box to the
# first frame. Prints a table.
#
#   bench/whole_process.sh [-s SECONDS] [-p PHASES] [-g WIDTHxHEIGHT] [BUILD_DIR]
#
# BUILD_DIR is a Release build folder holding huevane and huevane-xprobe
# (default: build/test, where ./build.sh test builds both, else build). Each CPU figure is averaged over
# SECONDS (default 5). PHASES (default 1) runs everything that many times and
# reports the median of each figure. -g sets the screen's size (default
# 640x480).
#
# Needs Xvfb, openbox, xdotool, xprop and GNU time (/usr/bin/time). The X
# server (Xvfb, 640x480x24, its own free display) and openbox are this
# script's own and end with it; the X server's CPU is shown beside the
# program's, since it does the work of putting each frame on screen.
set -euo pipefail

seconds=5
runs=1
geometry=640x480
while getopts "s:p:g:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    p) runs=$OPTARG ;;
    g) geometry=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  if [ -x "$here/build/test/huevane-xprobe" ]; then build=$here/build/test; else build=$here/build; fi
fi
for tool in "$build/huevane" "$build/huevane-xprobe"; do
  [ -x "$tool" ] || {
    echo "whole_process.sh: $tool is missing: ./build.sh test builds it" >&2
    exit 1
  }
done
for tool in Xvfb openbox xdotool xprop /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "whole_process.sh: $tool is not installed" >&2; exit 1; }
done

. "$here/tests/support/xvfb.sh"
work=$(mktemp -d)
time_pid='' program_pid=''
# Ends only what this script started, by its process id.
stop() {
  local pid
  for pid in $program_pid $time_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $program_pid $time_pid; do
    wait "$pid" 2>/dev/null || true
  done
  program_pid='' time_pid=''
  xvfb_stop
}
trap 'stop; rm -rf "$work"' EXIT

wait_for() {  # wait_for TENTHS COMMAND...: polls every 0.1 s
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Nanoseconds a process has run on a CPU (the scheduler's own account, finer
# than the 10 ms ticks of /proc/PID/stat).
cpu_ns() { read -r ns _ <"/proc/$1/schedstat" && echo "$ns"; }

# cpu_phase NAME: each process's share of one core over $seconds.
cpu_phase() {
  local name=$1 p0 x0 w0 t0 p1 x1 w1 t1
  p0=$(cpu_ns "$program_pid") x0=$(cpu_ns "$XVFB_PID") w0=$(cpu_ns "$XVFB_WM_PID")
  t0=$(date +%s%N)
  sleep "$seconds"
  p1=$(cpu_ns "$program_pid") x1=$(cpu_ns "$XVFB_PID") w1=$(cpu_ns "$XVFB_WM_PID")
  t1=$(date +%s%N)
  awk -v n="$name" -v t=$((t1 - t0)) -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) \
    'BEGIN { printf "%s %.2f %.2f %.2f\n", n, 100 * p / t, 100 * x / t, 100 * w / t }' \
    >>"$work/figures"
}

red() { "$build/huevane-xprobe" colour | awk '{ print $1 }'; }

one_run() {
  xvfb_start -w -s "$geometry"
  # A folder of its own, so that the pictures can go away during the run.
  rm -rf "$work/run" && mkdir "$work/run"
  cp "$build/huevane" "$build/backdrop0.bmp" "$build/backdrop1.bmp" "$work/run/"
  /usr/bin/time -v -o "$work/time" "$work/run/huevane" >/dev/null 2>"$work/stderr" &
  time_pid=$!
  wait_for 50 grep -q . "/proc/$time_pid/task/$time_pid/children" ||
    { echo "huevane did not start" >&2; exit 1; }
  program_pid=$(cat "/proc/$time_pid/task/$time_pid/children")
  program_pid=${program_pid%% *}

  local ms window before after
  ms=$("$build/huevane-xprobe" first-frame) || { cat "$work/stderr" >&2; exit 1; }
  echo "first-frame $ms" >>"$work/figures"
  # xdotool gives up when a window vanishes under its search (the window
  # manager's frame of the help box, just closed): ask again.
  window=''
  for _ in $(seq 20); do
    window=$(xdotool search --onlyvisible --name '^Huevane$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "whole_process.sh: no Huevane window on screen" >&2; exit 1; }
  sleep 1  # the start's own work is done

  cpu_phase rest

  # The server's auto-repeat sends the key again and again, as a user's
  # keyboard does; the picture turns redder while it is held.
  before=$(red)
  xdotool keydown Insert
  sleep 1  # past the repeat delay
  cpu_phase key
  xdotool keyup Insert
  after=$(red)
  echo "redder $before $after" >>"$work/figures"

  # More key events than refreshes, one offset back and forth: every frame
  # is new. The probe counts the frames the program puts on screen.
  "$build/huevane-xprobe" drive "$seconds" 150 >"$work/drive" &
  local drive_pid=$!
  cpu_phase changing
  wait "$drive_pid" || echo "whole_process.sh: the key driver failed" >&2
  awk -v s="$seconds" '{ printf "frames %.1f\n", $4 / s }' "$work/drive" >>"$work/figures"

  xdotool windowminimize --sync "$window"
  sleep 1
  xprop -id "$window" WM_STATE | grep -q Iconic ||
    echo "whole_process.sh: the window did not minimise" >&2
  cpu_phase minimised
  # Back from the minimised state: the program restores its surfaces and
  # shows the picture again.
  xdotool windowactivate "$window" 2>/dev/null || true
  ms=$("$build/huevane-xprobe" frame) || ms=-1
  echo "back $ms" >>"$work/figures"
  sleep 1

  # Away and back with the pictures gone: the reload fails, every blit after
  # it too, and the frame loop goes on without a picture.
  rm "$work/run/backdrop0.bmp" "$work/run/backdrop1.bmp"
  xdotool windowminimize --sync "$window"
  sleep 0.5
  xdotool windowactivate "$window" 2>/dev/null || true
  sleep 1
  cpu_phase failed-reload

  xdotool key Escape
  wait_for 50 sh -c "! kill -0 $program_pid" || echo "whole_process.sh: huevane did not end on Escape" >&2
  wait "$time_pid" || true
  time_pid='' program_pid=''
  awk -F': ' '/Maximum resident set size/ { printf "rss %.1f\n", $2 / 1024 }' "$work/time" \
    >>"$work/figures"
  stop
}

: >"$work/figures"
for _ in $(seq "$runs"); do one_run; done

# The median of each figure over the runs, as a table.
awk -v runs="$runs" -v secs="$seconds" -v geometry="$geometry" '
  function median(key, column,   n, i, j, v, t) {
    n = 0
    for (i = 1; i <= count[key]; ++i) v[++n] = value[key, i, column]
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { ++count[$1]; for (c = 2; c <= NF; ++c) value[$1, count[$1], c] = $c }
  END {
    printf "Whole process on Xvfb %sx24 with openbox; median of %d run(s), %s s per CPU figure\n\n", geometry, runs, secs
    printf "| %-44s | %10s | %10s | %10s | %8s |\n", "figure", "huevane", "Xvfb", "openbox", "goal"
    printf "|%s|%s|%s|%s|%s|\n", "----------------------------------------------", "------------", "------------", "------------", "----------"
    printf "| %-44s | %9.2f%% | %9.2f%% | %9.2f%% | %8s |\n", "CPU at rest (of one core)", median("rest", 2), median("rest", 3), median("rest", 4), "<= 1.5%"
    printf "| %-44s | %9.2f%% | %9.2f%% | %9.2f%% | %8s |\n", "CPU with Insert held (auto-repeat)", median("key", 2), median("key", 3), median("key", 4), "<= 15%"
    printf "| %-44s | %9.2f%% | %9.2f%% | %9.2f%% | %8s |\n", "CPU with the palette changing every frame", median("changing", 2), median("changing", 3), median("changing", 4), ""
    f = median("frames", 2)
    printf "| %-44s | %10.1f | %10s | %10s | %8s |\n", "changed frames presented per second", f, "", "", ""
    if (f > 0) printf "| %-44s | %7.2f ms | %7.2f ms | %10s | %8s |\n", "CPU per changed frame", 10 * median("changing", 2) / f, 10 * median("changing", 3) / f, "", ""
    printf "| %-44s | %9.2f%% | %9.2f%% | %9.2f%% | %8s |\n", "CPU minimised (openbox)", median("minimised", 2), median("minimised", 3), median("minimised", 4), "<= 5%"
    printf "| %-44s | %9.2f%% | %9.2f%% | %9.2f%% | %8s |\n", "CPU after a failed reload (pictures gone)", median("failed-reload", 2), median("failed-reload", 3), median("failed-reload", 4), "<= 3%"
    printf "| %-44s | %7.1f MB | %10s | %10s | %8s |\n", "peak memory (max RSS)", median("rss", 2), "", "", "<= 80 MB"
    printf "| %-44s | %7.1f ms | %10s | %10s | %8s |\n", "help box dismissed to first frame", median("first-frame", 2), "", "", "<= 300 ms"
    printf "| %-44s | %7.1f ms | %10s | %10s | %8s |\n", "restored from minimised to a frame", median("back", 2), "", "", ""
    printf "\nMean red of the screen before and after holding Insert: %.1f -> %.1f%s\n", median("redder", 2), median("redder", 3), (median("redder", 3) > median("redder", 2) ? "" : "  (NO CHANGE: the key did not reach the program)")
  }' "$work/figures"
