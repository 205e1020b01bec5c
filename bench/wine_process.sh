#!/usr/bin/env bash
# The Windows build's cost under Wine on a private X server: CPU at rest and
# while the palette changes on every frame, over all of the prefix's Wine
# processes (the program, wineserver and the rest), with Xvfb apart.
#
#   bench/wine_process.sh [-s SECONDS] [-r default|gdi] [EXE]
#
# EXE is huevane.exe with its two pictures beside it (default:
# build/windows/huevane.exe). The prefix is a fresh one of this script's own,
# with Wine's default renderer unless -r gdi is given. Needs wine, Xvfb,
# openbox, xdotool and xprop (./build.sh windows and ./build.sh test install
# them).
set -euo pipefail

seconds=5
renderer=default
while getopts "s:r:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    r) renderer=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/windows/huevane.exe}
[ -f "$exe" ] || { echo "wine_process.sh: $exe is missing: run ./build.sh windows first" >&2; exit 1; }
for tool in wine wineserver Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "wine_process.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid='' wm_pid='' wine_pid='' keys_pid=''
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop() {
  [ -n "$keys_pid" ] && kill "$keys_pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  local pid
  for pid in $wine_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $keys_pid $wine_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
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

: >"$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for 150 grep -q . "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
wait_for 150 xprop -root _NET_SUPPORTING_WM_CHECK || { echo "openbox did not start" >&2; exit 1; }

wineboot -i >/dev/null 2>&1
if [ "$renderer" = gdi ]; then
  wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d gdi /f >/dev/null 2>&1
fi
wineserver -w

mkdir "$work/run"
cp "$exe" "$(dirname "$exe")"/backdrop0.bmp "$(dirname "$exe")"/backdrop1.bmp "$work/run/"
(cd "$work/run" && exec wine huevane.exe) >/dev/null 2>"$work/stderr" &
wine_pid=$!

box=''
wait_for 300 xdotool search --onlyvisible --name '^Info$' || { echo "no help box" >&2; exit 1; }
box=$(xdotool search --onlyvisible --name '^Info$' | head -n1)
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_for 100 xdotool search --onlyvisible --name '^Huevane$' ||
  { echo "no Huevane window"; cat "$work/stderr"; exit 1; } >&2
sleep 2  # the start's own work is done

# The prefix's Wine processes: whatever carries its WINEPREFIX.
wine_pids() {
  local pid
  for pid in $(pgrep -u "$(id -u)" .); do
    [ "$pid" = "$xvfb_pid" ] && continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
      echo "$pid"
  done
  return 0
}
cpu_ns() {  # the scheduler's own account, in nanoseconds, summed
  local ns=0 pid v
  for pid in "$@"; do
    { read -r v _ <"/proc/$pid/schedstat"; } 2>/dev/null && ns=$((ns + v))
  done
  echo "$ns"
}

# phase NAME: the share of one core of the Wine processes and of Xvfb.
phase() {
  local pids w0 x0 t0 w1 x1 t1
  pids=$(wine_pids | tr '\n' ' ')
  w0=$(cpu_ns $pids) x0=$(cpu_ns "$xvfb_pid") t0=$(date +%s%N)
  sleep "$seconds"
  w1=$(cpu_ns $pids) x1=$(cpu_ns "$xvfb_pid") t1=$(date +%s%N)
  awk -v n="$1" -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v x=$((x1 - x0)) -v c="$(echo $pids | wc -w)" \
    'BEGIN { printf "| %-40s | %9.2f%% | %9.2f%% | %9d |\n", n, 100 * w / t, 100 * x / t, c }'
}

echo "Huevane under Wine ($(wine --version)), renderer $renderer, Xvfb 640x480x24 with openbox, $seconds s per figure"
echo
printf "| %-40s | %10s | %10s | %9s |\n" figure "Wine" "Xvfb" processes
printf "|%s|%s|%s|%s|\n" "------------------------------------------" "------------" "------------" "-----------"
phase "CPU at rest (of one core)"
# More key events than frames: one offset back and forth, every frame new.
(while :; do
  xdotool key --delay 8 $(printf 'Insert %.0s' $(seq 100))
  xdotool key --delay 8 $(printf 'Delete %.0s' $(seq 100))
done) >/dev/null 2>&1 &
keys_pid=$!
sleep 1
phase "CPU with the palette changing every frame"
# What the screen shows meanwhile, where the Linux build's probe is at hand.
for probe in "$here/build/test/huevane-xprobe" "$here/build/release/huevane-xprobe"; do
  [ -x "$probe" ] || continue
  reds=$(for _ in 1 2 3 4; do "$probe" colour | awk '{ printf "%.1f ", $1 }'; sleep 0.3; done)
  echo
  echo "Mean red of the screen while the keys go on: $reds"
  break
done
kill "$keys_pid" 2>/dev/null; wait "$keys_pid" 2>/dev/null || true
keys_pid=''

xdotool key Escape
wait_for 100 sh -c "! kill -0 $wine_pid" || echo "wine_process.sh: huevane did not end on Escape" >&2
