#!/usr/bin/env bash
# A private X server started while another one appears on the number a check would find free.
# A stand-in for Xvfb, first in PATH, starts the other server just before the real one: on the
# display asked for, or where a server picking its own number would land first. The command
# run in the tests' server, and start_x of the end-to-end tests, must each get a server of
# their own: neither fail nor talk to the other one.
# Usage: x_server_race.sh RUNNER...   (runs a command in a private X server: scripts/xvfb.sh)
set -euo pipefail
RUNNER=("$@")
HERE=$(cd "$(dirname "$0")" && pwd)
TMP=$(mktemp -d "${TMPDIR:-/tmp}/velmira-x-race.XXXXXX")
REAL_XVFB=$(command -v Xvfb)

stop_rival() {
  if [ -s "$TMP/rival/pid" ]; then
    kill "$(cat "$TMP/rival/pid")" 2>/dev/null || true
    while kill -0 "$(cat "$TMP/rival/pid")" 2>/dev/null; do sleep 0.05; done
  fi
  rm -rf "$TMP/rival"
}
trap 'stop_rival; rm -rf "$TMP"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$TMP/bin"
cat >"$TMP/bin/Xvfb" <<SH
#!/usr/bin/env bash
if mkdir "$TMP/rival" 2>/dev/null; then
  display=
  for arg; do case \$arg in :[0-9]*) display=\$arg ;; esac; done
  mkfifo "$TMP/rival/display"
  "$REAL_XVFB" \$display -displayfd 3 -nolisten tcp 3>"$TMP/rival/display" >/dev/null 2>&1 &
  echo \$! >"$TMP/rival/pid"
  read -r number <"$TMP/rival/display"
  echo ":\$number" >"$TMP/rival/shown"
  if [ -n "\$display" ]; then
    # The server asked for that number loses it. How soon its end is seen is up to the
    # machine's load; the slowest case is taken every time: it ends only with the other one,
    # so a start that trusts whoever answers on the number is caught on every run.
    status=0
    "$REAL_XVFB" "\$@" || status=\$?
    while kill -0 "\$(cat "$TMP/rival/pid")" 2>/dev/null; do sleep 0.05; done
    exit "\$status"
  fi
fi
exec "$REAL_XVFB" "\$@"
SH
chmod +x "$TMP/bin/Xvfb"
export PATH="$TMP/bin:$PATH"

# own DISPLAY: true when the display is served and is not the other server's.
own() {
  [ -s "$TMP/rival/shown" ] || { echo "the other server did not start" >&2; return 1; }
  [ "$1" != "$(cat "$TMP/rival/shown")" ] || { echo "$1 is the other server's" >&2; return 1; }
  DISPLAY=$1 xdpyinfo >/dev/null 2>&1 || { echo "nothing answers on $1" >&2; return 1; }
}

echo "-- a command run in a private X server"
"${RUNNER[@]}" bash -c "$(declare -f own); TMP='$TMP' own \"\$DISPLAY\"" ||
  fail "the command did not run in a server of its own"
stop_rival

echo "-- start_x of the end-to-end tests"
(
  source "$HERE/e2e_lib.sh" /bin/true
  start_x
  own "$DISPLAY" || fail "start_x gave a display that is not its own"
) || fail "start_x"
echo "ok"
