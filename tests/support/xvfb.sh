#!/usr/bin/env bash
# A private X server for scripts: Xvfb on a free display, optionally with
# openbox, ended with whoever started it. The C++ tests start the same server
# the same way (tests/support/x_server.cpp); the support tests check that the
# two agree.
#
# Sourced (bash):
#   . tests/support/xvfb.sh
#   xvfb_start [-w] [-s WIDTHxHEIGHT]  exports DISPLAY, XVFB_PID and, with -w,
#                                      XVFB_WM_PID; returns 1 if it cannot start
#   xvfb_stop                          ends both; so does the caller's exit
# Run:
#   tests/support/xvfb.sh [-w] [-s WIDTHxHEIGHT] COMMAND [ARG...]
#     runs COMMAND on the server and exits with its status
#
# -w adds openbox, so windows are framed, focused and can be minimised; the
# screen is 640x480 (24-bit) unless -s says otherwise. Needs Xvfb, and
# openbox for -w.

xvfb_start() {
  local size=640x480 wm=0 option OPTIND=1
  while getopts "ws:" option; do
    case $option in
      w) wm=1 ;;
      s) size=$OPTARG ;;
      *) return 2 ;;
    esac
  done
  XVFB_PID='' XVFB_WM_PID=''
  # Each is killed when this shell ends, however it ends (setpriv
  # --pdeathsig): a script that is killed leaves no server behind.
  local fd display=''
  # Xvfb picks a free display and writes its number to -displayfd once it
  # takes clients.
  exec {fd}< <(exec setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "${size}x24" \
    -nolisten tcp -noreset 3>&1 >/dev/null 2>&1)
  XVFB_PID=$!
  read -r -t 15 -u "$fd" display || true
  exec {fd}<&-
  if [ -z "$display" ]; then
    echo "xvfb.sh: Xvfb did not start" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$display" XVFB_PID
  [ "$wm" = 1 ] || return 0

  # Openbox runs its start-up command once it manages windows, right before
  # it waits for events; its name on the root comes much earlier.
  local ready tries=300
  ready=$(mktemp -u "${TMPDIR:-/tmp}/huevane-openbox.XXXXXX")
  setpriv --pdeathsig KILL openbox --sm-disable --startup "touch '$ready'" >/dev/null 2>&1 &
  XVFB_WM_PID=$!
  export XVFB_WM_PID
  until [ -e "$ready" ]; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ] || ! kill -0 "$XVFB_WM_PID" 2>/dev/null; then
      echo "xvfb.sh: openbox did not take over $DISPLAY" >&2
      xvfb_stop
      return 1
    fi
    sleep 0.05
  done
  rm -f "$ready"
}

xvfb_stop() {
  local pid
  # The window manager first: it is a client of the server.
  for pid in ${XVFB_WM_PID:-} ${XVFB_PID:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  XVFB_PID='' XVFB_WM_PID=''
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  options=()
  while [ $# -gt 0 ]; do
    case $1 in
      -w) options+=(-w) ;;
      -s) options+=(-s "${2:?xvfb.sh: -s needs WIDTHxHEIGHT}"); shift ;;
      --) shift; break ;;
      -*) echo "xvfb.sh: unknown option $1" >&2; exit 2 ;;
      *) break ;;
    esac
    shift
  done
  [ $# -gt 0 ] || { echo "usage: xvfb.sh [-w] [-s WIDTHxHEIGHT] COMMAND [ARG...]" >&2; exit 2; }
  trap xvfb_stop EXIT
  xvfb_start "${options[@]}"
  status=0
  "$@" || status=$?
  exit "$status"
fi
