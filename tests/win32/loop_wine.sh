#!/usr/bin/env bash
# The Win32 message loop's tests that need a real window: the test program's MessageLoop cases
# under Wine in a private X server, in the end-to-end test's prefix, whose Wine server starts
# and ends with that X server.
# Usage: loop_wine.sh WIN32_TESTS_EXE WINE_PREFIX
WINE_SCREEN=3840x2160  # room for a window at twice the scale
source "$(dirname "$0")/wine_lib.sh"
step "the message loop in a real window"
wine_do "$GAME" --gtest_filter='MessageLoopTest.*' >"$WORK/out" 2>&1 ||
  { cat "$WORK/out"; fail "the message loop's cases failed"; }
grep -E '^\[  PASSED  \] [1-9]' "$WORK/out" || { cat "$WORK/out"; fail "no case ran"; }
echo "passed"
