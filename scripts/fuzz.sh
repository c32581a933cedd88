#!/usr/bin/env bash
# Fuzzes the file readers with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/fuzz.sh [SECONDS_EACH] [HARNESS...]
# HARNESS is scene_loader, scenario or settings_file (all three by default); 20 seconds each by default,
# the smoke run of scripts/test.sh. Builds build/fuzz with clang, seeds each corpus from the repository's
# scenes, scenarios and test files, and keeps what it finds in build/fuzz/corpus/HARNESS, so a longer hunt
# goes on from there. A crash leaves its input in build/fuzz/findings/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(scene_loader scenario settings_file)
build="$root/build/fuzz"
jobs="${QH_JOBS:-8}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQH_FUZZ=ON -DQH_WERROR="${QH_WERROR:-ON}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${harnesses[@]/#/fuzz_}"

seed() {
  local corpus="$build/corpus/$1"
  shift
  mkdir -p "$corpus"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(echo "$f" | md5sum | cut -c1-12)"
  done
  return 0
}
shopt -s nullglob globstar
seed scene_loader "$root"/scenes/**/*.json "$root"/tests/data/**/*.json
seed scenario "$root"/scenarios/*.scenario "$root"/tests/scenarios/*.scenario "$root"/tests/data/**/*.scenario
seed settings_file "$root"/tests/fuzz/seeds/settings/*
# A scene placing a prefab that places another: the loader's chains across files.
printf '%s\n#prefab\n%s\n#prefab\n%s' \
  '{"name":"s","assets":{},"objects":[{"prefab":"a"},{"name":"x","components":[]}]}' \
  '{"assets":{},"object":{"name":"a","children":[{"prefab":"b"}]}}' \
  '{"assets":{},"object":{"name":"b","components":[{"type":"Transform"}]}}' >"$build/corpus/scene_loader/seed-chain"

mkdir -p "$build/findings"
status=0
for h in "${harnesses[@]}"; do
  echo "fuzz_$h: ${seconds} s"
  # One input may take a few seconds under the sanitizers (a scene of many objects); ten is a hang.
  if ! "$build/tests/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$h-" "$build/corpus/$h" 2>"$build/fuzz_$h.log"; then
    echo "fuzz_$h found a crash (input in $build/findings/, log in $build/fuzz_$h.log):"
    tail -40 "$build/fuzz_$h.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/fuzz_$h.log" | sed "s/^/  /"
  fi
done
exit $status
