#!/usr/bin/env bash
# Runs a Windows console program under Wine in a prefix made for this run
# alone (a temporary folder, removed afterwards) and passes its exit status
# through. No display: the program must not need one.
set -u
prefix=$(mktemp -d "${TMPDIR:-/tmp}/huevane-wine.XXXXXX")
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine "$@"
