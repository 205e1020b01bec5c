#!/usr/bin/env bash
# Runs a Windows console program under Wine in a prefix made for this run
# alone (a temporary folder, removed afterwards), on a virtual X server of its
# own so that it may make windows, and passes its exit status through.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/huevane-wine.XXXXXX")
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  xvfb_stop
  rm -rf "$prefix"
}
trap cleanup EXIT
xvfb_start || exit 1

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
wine "$@"
