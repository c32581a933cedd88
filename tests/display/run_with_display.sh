#!/usr/bin/env bash
# Runs a program that draws: on the display there is, else on a virtual one from xvfb-run. Where neither can
# be had the tests are skipped (exit 77, which ctest reports as skipped), saying why.
set -uo pipefail
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: no display and no xvfb-run to make one (install xvfb)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
