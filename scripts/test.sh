#!/usr/bin/env bash
# Every test: installs what is missing, builds with warnings as errors, runs the unit tests and scenarios,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
"$root/scripts/build.sh" debug
ctest --test-dir "$root/build/debug" --output-on-failure -j "$jobs"
"$root/scripts/build.sh" asan qh_tests quiet-hours
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" -L unit
# The optimised build warns about things the others do not: build what the README's first command and the
# benchmarks use, so a warning there fails here.
"$root/scripts/build.sh" release quiet-hours qh_bench
# A short fuzz of the scene loader, the scenario runner and the settings reader, so a crash that comes back shows.
"$root/scripts/fuzz.sh" 20
