#!/usr/bin/env bash
# Without any display the game says so in one line and ends with status 1.
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="${TMPDIR:-/tmp}" "$1" 2>"$err"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status" >&2; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: not one line:" >&2; cat "$err" >&2; exit 1; }
grep -q '^velmira: cannot open a window: .' "$err" || { echo "FAIL:" >&2; cat "$err" >&2; exit 1; }
cat "$err"
