#!/usr/bin/env bash
# Fails when a parameterised test case would print as bytes ("12-byte object <1C-00 ...>") in the test list or
# a failure message: its suite wants a name generator and its case struct a PrintTo (tests/case_names.h).
# scripts/check-test-names.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: check-test-names.sh BUILD_DIR}"
status=0
for program in "$build"/tests/qh_platform_tests "$build"/tests/qh_tests; do
  listed="$("$program" --gtest_list_tests)"
  if dumped="$(grep -E 'byte object <' <<<"$listed")"; then
    echo "check-test-names: $(basename "$program") prints cases as bytes:" >&2
    echo "$dumped" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check-test-names: every parameterised case has a readable name"
exit "$status"
