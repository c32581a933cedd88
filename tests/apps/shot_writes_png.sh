#!/usr/bin/env bash
# `quiet-hours shot` writes a PNG of the asked size, refuses a bad frame count without writing one, and with
# --stop-before follows a scenario only up to the line named.
# Usage: shot_writes_png.sh QUIET_HOURS_BINARY SCENE (on a display)
set -euo pipefail
game="$1"
scene="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$game" shot "$scene" --frames 2 --size 320x180 --out "$dir/box.png" >/dev/null
# The signature, then the header chunk's width and height (big-endian) at bytes 16..23.
signature="$(od -An -tx1 -N8 "$dir/box.png" | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG: $signature"; exit 1; }
size="$(od -An -tx1 -j16 -N8 "$dir/box.png" | tr -d ' \n')"
[ "$size" = "00000140000000b4" ] || { echo "not 320 x 180: $size"; exit 1; }

status=0
"$game" shot "$scene" --frames 0 --out "$dir/none.png" 2>"$dir/err" || status=$?
[ "$status" -eq 2 ] || { echo "--frames 0 gave exit $status, not 2"; exit 1; }
grep -q -- "--frames must be a whole number of 1 or more" "$dir/err" || { cat "$dir/err"; exit 1; }
[ ! -e "$dir/none.png" ] || { echo "a refused shot wrote a file"; exit 1; }

# A scenario whose last line fails: followed to its end it gives no shot; stopped before that line it does.
printf 'scene %s\nstep 2\nexpect timescale == 5\n' "$(realpath "$scene")" >"$dir/fails-last.scenario"
status=0
"$game" shot --scenario "$dir/fails-last.scenario" --out "$dir/whole.png" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "a failed check gave exit $status, not 1"; exit 1; }
[ ! -e "$dir/whole.png" ] || { echo "a shot after a failed check was written"; exit 1; }
"$game" shot --scenario "$dir/fails-last.scenario" --stop-before "expect timescale" --out "$dir/before.png" >/dev/null
[ -s "$dir/before.png" ] || { echo "--stop-before wrote no shot"; exit 1; }
status=0
"$game" shot --scenario "$dir/fails-last.scenario" --stop-before "press #nothing" --out "$dir/never.png" \
  2>"$dir/err" || status=$?
[ "$status" -eq 2 ] || { echo "an unmatched --stop-before gave exit $status, not 2"; exit 1; }
grep -q 'no line starts with "press #nothing"' "$dir/err" || { cat "$dir/err"; exit 1; }
echo "ok"
