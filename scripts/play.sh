#!/usr/bin/env bash
# The game's main job, headless: installs what is missing, builds, and plays the demo scenarios as they run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release quiet-hours
exec "$root/build/release/apps/quiet-hours" run "$root"/scenarios/*.scenario
