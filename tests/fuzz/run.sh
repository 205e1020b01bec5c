#!/usr/bin/env bash
# Fuzzes the picture decoder for <seconds>, seeded with the shared picture
# suite and the kept regression inputs (copied into a temporary corpus, never
# into the tree). Exits non-zero when libFuzzer finds a crash, a hang, a leak
# or runaway memory; the input is then left in <build>/artifacts/.
#   tests/fuzz/run.sh 60
set -euo pipefail

seconds=${1:?usage: tests/fuzz/run.sh <seconds>}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
testdata=${HUEVANE_TESTDATA:-$root/../shared/testdata}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHUEVANE_FUZZ=ON -DBUILD_TESTING=ON -DHUEVANE_BENCH=OFF -DHUEVANE_TESTDATA="$testdata"
cmake --build "$build" --target huevane_fuzz_bmp -j "$(nproc 2>/dev/null || echo 2)"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
seeds=0
for dir in "$testdata/bmpsuite/g" "$testdata/bmpsuite/b" "$root/tests/bmp/regressions"; do
  [ -d "$dir" ] || continue
  for file in "$dir"/*.bmp; do
    [ -f "$file" ] || continue
    cp "$file" "$corpus/$(basename "$dir")-$(basename "$file")"
    seeds=$((seeds + 1))
  done
done
[ "$seeds" -gt 0 ] || echo "run.sh: no seeds found under $testdata; fuzzing from nothing" >&2

mkdir -p "$build/artifacts"
# The largest seed is about 33 KB. The decoder needs well under 1 MB a run
# (inputs are capped at 64 KiB, own-size decoding at 2^16 pixels), so any one
# allocation above 64 MB is a fault; the process as a whole, with the
# sanitizers' own bookkeeping, stays within 1 GB.
exec "$build/tests/fuzz/huevane_fuzz_bmp" "$corpus" \
  -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=64 \
  -timeout=10 -print_final_stats=1 -artifact_prefix="$build/artifacts/"
