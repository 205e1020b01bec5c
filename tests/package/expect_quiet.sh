#!/usr/bin/env bash
# Runs a checker and fails unless it succeeds and says nothing: a warning
# that leaves its exit status 0 still fails the test.
#   expect_quiet.sh [--stderr] COMMAND ARGS...
# With --stderr only standard error must stay empty (standard output is the
# checked command's product, and is dropped).
set -uo pipefail
stderr_only=false
if [ "${1:-}" = --stderr ]; then stderr_only=true; shift; fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if $stderr_only; then
  "$@" >/dev/null 2>"$errors"
  status=$?
  said=$(cat "$errors")
else
  said=$("$@" 2>&1)
  status=$?
fi
if [ $status -ne 0 ] || [ -n "$said" ]; then
  printf '%s\n' "$said" >&2
  echo "expect_quiet.sh: $1 ended with status $status$([ -n "$said" ] && echo ', and said the above')" >&2
  exit 1
fi
