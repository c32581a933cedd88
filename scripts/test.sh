#!/usr/bin/env bash
# Every test: installs what is missing, checks formatting and that the engine includes nothing of the game,
# builds with warnings as errors, runs the unit tests and scenarios, then all of them again under
# AddressSanitizer and UndefinedBehaviorSanitizer. QH_JOBS caps the parallel jobs (default: every core).
# QH_DROP_BUILDS=1 (CI's throwaway clones) removes each build once its tests have run, so the run needs the
# disk of one build at a time rather than of all four.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="${QH_JOBS:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"

step() { printf '\n== %s\n' "$*"; }

# Says what disk the run starts with, so a build that stops for want of space says why at a glance.
df -h "$root" | awk 'NR == 2 { print "test.sh: " $4 " free on " $6 }'

# Frees a finished build's disk where the caller asked for it.
done_with() {
  if [ "${QH_DROP_BUILDS:-0}" = 1 ]; then
    rm -rf "$root/build/$1"
  fi
}

# The cheap checks first, so a slip fails in seconds rather than after the builds.
step "formatting"
"$root/scripts/check-format.sh"
step "engine includes"
"$root/scripts/check-platform-includes.sh"

# Builds one preset's targets and refuses a build directory where warnings would not stop the build.
build() {
  "$root/scripts/build.sh" "$@"
  if ! grep -qx 'QH_WERROR:BOOL=ON' "$root/build/$1/CMakeCache.txt"; then
    echo "test.sh: build/$1 does not treat warnings as errors (QH_WERROR is not ON)" >&2
    exit 1
  fi
}

step "debug build, every test"
build debug
"$root/scripts/check-test-names.sh" "$root/build/debug"
ctest --test-dir "$root/build/debug" --output-on-failure -j "$jobs"
done_with debug

step "AddressSanitizer + UndefinedBehaviorSanitizer build, every test"
build asan qh_platform_tests qh_tests qh_window_tests qh_display_tests quiet-hours
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"
done_with asan

# The optimised build warns about things the others do not: build what the README's first command and the
# benchmarks use, so a warning there fails here.
step "release build"
build release quiet-hours qh_bench
done_with release

step "fuzz smoke run"
# A short fuzz of the scene loader, the scenario runner and the settings reader, so a crash that comes back shows.
"$root/scripts/fuzz.sh" 20
