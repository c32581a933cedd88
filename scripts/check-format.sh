#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ source or header differs from what clang-format (the repository's
# .clang-format) would write. Fix with: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mapfile -t sources < <(git ls-files -- '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' '*.inl')
if [ ${#sources[@]} -eq 0 ]; then
  echo "check-format: git lists no C++ files under $root (not a git checkout?)" >&2
  exit 2
fi
# One clang-format for every file; it names each file that differs in its "FILE:LINE:COL: error:" lines.
status=0
report="$(clang-format --style=file --dry-run --Werror "${sources[@]}" 2>&1)" || status=$?
mapfile -t unformatted < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: error: .*/\1/p' <<<"$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 2
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} file(s) not formatted with the repository's .clang-format:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "fix with: clang-format -i ${unformatted[*]}" >&2
  exit 1
fi
echo "check-format: ${#sources[@]} files formatted"
