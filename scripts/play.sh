#!/usr/bin/env bash
# The game's main job: installs what is missing, builds, and then opens the game at its splash in a window
# when a display is present, or plays the demo scenarios headless as they run when there is none (as on CI).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release quiet-hours
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/release/apps/quiet-hours" play
fi
exec "$root/build/release/apps/quiet-hours" run "$root"/scenarios/*.scenario
