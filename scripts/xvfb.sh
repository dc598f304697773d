#!/usr/bin/env bash
# A private X server on a display number that the server picks itself. With -displayfd it
# takes the first number whose socket it can bind and then writes that number, so a server
# started elsewhere at the same moment can never take it between a check and the start, as
# it could when a free number was looked for first (xvfb-run -a, a loop over lock files).
#
# Sourced: start_xvfb WIDTHxHEIGHT LOG [MORE_XVFB_OPTIONS...] starts it at 24 bits, ready for
# clients on return, and sets DISPLAY and XVFB_PID; it returns 1 when the server did not
# start within 10 s (its messages are in LOG).
# Run: scripts/xvfb.sh COMMAND [ARGUMENTS...] runs the command in a server of 1024 x 768 that
# ends with it, and exits with the command's status.

start_xvfb() {
  local size=$1 log=$2 dir number=
  shift 2
  dir=$(mktemp -d "${TMPDIR:-/tmp}/velmira-xvfb.XXXXXX") || return 1
  mkfifo "$dir/display"
  # The number comes when the server accepts clients, or nothing when it ends first.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" \
    3>"$dir/display" >"$log" 2>&1 &
  XVFB_PID=$!
  read -r -t 10 number <"$dir/display" || true
  rm -rf "$dir"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    return 1
  fi
  export DISPLAY=":$number"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }
  log=$(mktemp "${TMPDIR:-/tmp}/velmira-xvfb-log.XXXXXX")
  if ! start_xvfb 1024x768 "$log"; then
    echo "$0: Xvfb did not start: $(cat "$log")" >&2
    rm -f "$log"
    exit 1
  fi
  trap 'kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -f "$log"' EXIT
  status=0
  "$@" || status=$?
  exit "$status"
fi
