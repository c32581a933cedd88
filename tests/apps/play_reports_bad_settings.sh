#!/usr/bin/env bash
# A launch that finds its settings file broken tells the player on the console where the file was kept,
# and one that finds the data folder taken by another launch says it saves nothing.
# Usage: play_reports_bad_settings.sh QUIET_HOURS_BINARY SCENE
set -euo pipefail
game="$1"
scene="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

printf '{"version":1,"values":{"Score":' >"$data/settings.json"
out="$(QH_DATA_DIR="$data" "$game" play --headless "$scene" 0.1)"
kept="$(cd "$data" && ls settings.json.corrupt-*)"
grep -q "error settings: $data/settings.json: .*kept aside as $data/$kept" <<<"$out" || {
  echo "no report of the file kept aside in:"
  echo "$out"
  exit 1
}

# A second launch while another holds the folder: flock(1) stands in for the first launch (-o keeps its
# lock out of the game's own process).
echo '{"version":1,"values":{"Score":7}}' >"$data/settings.json"
out="$(flock -o "$data" env QH_DATA_DIR="$data" "$game" play --headless "$scene" 0.1)"
grep -q "log settings: $data is in use by another launch of the game; .*in memory only" <<<"$out" || {
  echo "no report of the folder in use in:"
  echo "$out"
  exit 1
}
echo "play reports its settings on the console"
