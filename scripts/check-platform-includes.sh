#!/usr/bin/env bash
# The engine knows nothing of the game: fails, naming file:line, when src/platform/ or the engine's tests
# (tests/platform/) include a header from a game folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
game_folders='progress|neighbours|building|items|player|achievements|frontend|ads|game'
# Both include forms, with or without a climb out of the engine's folders ("../../progress/x.h").
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([.][.]/)*(src/)?($game_folders)/"
status=0
found="$(grep -rnE --include='*.cpp' --include='*.cc' --include='*.h' --include='*.hpp' --include='*.inl' \
         "$pattern" src/platform tests/platform)" || status=$?
if [ "$status" -eq 0 ]; then
  echo "check-platform-includes: the engine includes the game:" >&2
  echo "$found" >&2
  exit 1
elif [ "$status" -ne 1 ]; then
  echo "check-platform-includes: could not read src/platform or tests/platform" >&2
  exit 2
fi
echo "check-platform-includes: src/platform and tests/platform include no game folder"
