#!/usr/bin/env bash
# Benchmarks (not run by CI): installs what is missing, builds the release preset and runs every benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release qh_bench
exec "$root/build/release/bench/qh_bench" "$@"
