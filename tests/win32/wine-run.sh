#!/usr/bin/env bash
# Runs a Windows console program under Wine in a prefix made for this run
# alone (a temporary folder, removed afterwards), on a virtual X server of its
# own so that it may make windows, and passes its exit status through.
set -u
prefix=$(mktemp -d "${TMPDIR:-/tmp}/huevane-wine.XXXXXX")
xvfb=
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT

# Xvfb writes its display number once it takes clients.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$prefix/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  grep -q . "$prefix/display" 2>/dev/null && break
  sleep 0.05
done
display=$(tr -d '\n' <"$prefix/display")
[ -n "$display" ] || { echo "wine-run.sh: Xvfb did not start" >&2; exit 1; }

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=":$display"
unset WAYLAND_DISPLAY
wine "$@"
