#!/usr/bin/env bash
# Benchmarks (not run by CI): installs what is missing, builds the release preset, runs every benchmark (extra
# arguments go to the benchmark program) and prints each figure beside its base.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release qh_bench
out="$(mktemp --suffix=.json)"
trap 'rm -f "$out"' EXIT
"$root/build/release/bench/qh_bench" --benchmark_out="$out" --benchmark_out_format=json "$@"
echo
python3 "$root/scripts/bench_table.py" "$out"
