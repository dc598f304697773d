# Shared by the end-to-end tests, sourced with the game's path as $1: a private X server with
# a window manager, the game with a private home, its sound captured to a file and a stand-in
# for the desktop's browser opener. Everything started here is stopped on exit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

GAME=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmira-e2e.XXXXXX")
SETTINGS="$WORK/data/Korvan-Games/Velmira/settings.reg"
AUDIO="$WORK/audio.raw"
CONVERT=/usr/bin/convert  # ImageMagick's, whatever else is first in PATH
COMPARE=/usr/bin/compare
IMPORT=/usr/bin/import
STARTED=()
GAME_PID=
WID=

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/game.err" ]; then sed 's/^/game stderr: /' "$WORK/game.err" >&2; fi
  exit 1
}
step() { echo "-- $*"; }

stop_all() {
  local i
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do kill "${STARTED[i]}" 2>/dev/null || true; done
  for i in "${STARTED[@]}"; do wait "$i" 2>/dev/null || true; done
  if [ -n "${VELMIRA_E2E_KEEP:-}" ]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap stop_all EXIT

# Polls a command for up to $1 seconds.
wait_until() {
  local limit=$1
  shift
  local tries=$((limit * 10))
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_x [WIDTHxHEIGHT]: a display of 1024 x 768 unless another size is given.
start_x() {
  start_xvfb "${1:-1024x768}" "$WORK/xvfb.log" ||
    fail "no X server could be started: $(cat "$WORK/xvfb.log")"
  STARTED+=("$XVFB_PID")
  start_wm
}

# New windows do not take the focus, so each test decides when the game is the active
# program; and no key bindings but Super+F12, which maximises the active window and back, so
# Alt+F4 reaches the game as it does on a bare X server.
start_wm() {
  cat >"$WORK/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew></focus>
  <keyboard><keybind key="W-F12"><action name="ToggleMaximize"/></keybind></keyboard>
</openbox_config>
XML
  openbox --sm-disable --config-file "$WORK/openbox.xml" >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  wait_until 10 wm_ready || fail "the window manager did not start"
}

# start_game [ENV_OR_COMMAND...]: what is given goes between the standard surroundings and
# the game: more variables (SDL_AUDIODRIVER=none) or a command that runs it (env -u HOME).
start_game() {
  mkdir -p "$WORK/home" "$WORK/data" "$WORK/bin"
  cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened"
SH
  chmod +x "$WORK/bin/xdg-open"
  rm -f "$AUDIO"
  env HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" \
    PATH="$WORK/bin:$PATH" "$@" "$GAME" 2>>"$WORK/game.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  WID=$(timeout 10 xdotool search --sync --onlyvisible --name '^Velmira$' | head -1) || true
  [ -n "$WID" ] || fail "the game window did not appear"
}

activate() {
  xdotool windowactivate --sync "$WID" 2>/dev/null
  sleep 0.4
}

# The piece is steered by keys held at a tick, so a key for it is held for a few ticks.
tap() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Waits for the game to end by itself and checks its exit status.
expect_exit() {
  local status=0
  wait_until 10 game_ended || fail "the game did not end"
  wait "$GAME_PID" || status=$?
  [ "$status" -eq "${1:-0}" ] || fail "the game ended with status $status"
}

# Checks also run left of || and &&, where set -e is off: a shot or a comparison that cannot be
# made ends the test itself rather than reading as a picture that changed or stood still.
shot() { "$IMPORT" -window "$WID" "$WORK/$1.png" || fail "no shot $1 of the window"; }
# crop NAME WxH+X+Y NEWNAME
crop() { "$CONVERT" "$WORK/$1.png" -crop "$2" +repage "$WORK/$3.png"; }
# The count goes to the variable named by $3, as a command substitution's subshell could not
# end the test. compare's status is 1 for pictures that differ, 2 when it could not compare.
differing_pixels() {
  local out status=0
  out=$("$COMPARE" -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1) || status=$?
  [[ $status -le 1 && $out =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]] ||
    fail "$1 and $2 could not be compared: $out"
  printf -v "$3" '%s' "$out"
}
same_picture() {
  local count
  differing_pixels "$1" "$2" count
  [ "$count" = 0 ]
}
# A window shot at x 2 whose every game pixel is a 2 x 2 square; NAME-halved is the picture.
expect_doubled() {
  "$CONVERT" "$WORK/$1.png" -sample 800x629 "$WORK/$1-halved.png"
  "$CONVERT" "$WORK/$1-halved.png" -sample 1600x1258 "$WORK/$1-squares.png"
  same_picture "$1" "$1-squares" || fail "a game pixel does not fill its 2 x 2 square"
}
# like_picture A B LIMIT: the pictures differ by a root mean square of at most LIMIT (0 to 1).
like_picture() {
  local out status=0
  out=$("$COMPARE" -metric RMSE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1) || status=$?
  [[ $status -le 1 && $out =~ \(([0-9.e+-]+)\)$ ]] || fail "$1 and $2 could not be compared: $out"
  awk "BEGIN{exit !(${BASH_REMATCH[1]} <= $3)}"
}
pixel() { "$CONVERT" "$WORK/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
size_of() { "$CONVERT" "$WORK/$1.png" -format '%wx%h' info:; }
# The share of pixels in an area that are not black, 0 to 1.
lit_share() {
  "$CONVERT" "$WORK/$1.png" -crop "$2" +repage -fill white +opaque black -format '%[fx:mean]' info:
}
# The box around everything in the well but its empty-cell dots: WxH+X+Y in the crop.
well_contents() {
  "$CONVERT" "$WORK/$1.png" -crop "250x550+$((30 + ${2:-0}))+$((20 + ${3:-29}))" +repage \
    -fill black -opaque 'rgb(68,68,68)' -format '%@' info:
}
# The left edge of that box.
well_contents_left() { well_contents "$@" | sed 's/.*+\([0-9]*\)+[0-9]*$/\1/'; }

# Which screen a window shot shows, with the surface at (x, y).
screen_of() {
  local name=$1 x=${2:-0} y=${3:-29}
  if [ "$(pixel "$name" $((x + 25)) $((y + 300)))" = "srgb(160,160,160)" ]; then
    echo play
  elif awk "BEGIN{exit !($(lit_share "$name" "400x250+$((x + 200))+$((y + 179))") > 0.6)}"; then
    echo title
  else
    echo help
  fi
}

# expect_screen KIND NAME [x y]
expect_screen() {
  local kind=$1 seen
  shift
  seen=$(screen_of "$@")
  [ "$seen" = "$kind" ] || fail "expected the $kind screen in $1, saw $seen"
}

# Two shots some time apart: the same picture means no tick ran in between.
frozen() {
  shot "$1-a"
  sleep "${2:-0.5}"
  shot "$1-b"
  same_picture "$1-a" "$1-b"
}

outer_position() {
  xwininfo -id "$WID" | awk '/Absolute upper-left X/ {ax=$4} /Absolute upper-left Y/ {ay=$4}
    /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4}
    END {print ax - rx, ay - ry}'
}
window_size() { xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
audio_bytes() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }
# Pointer moves are in the game window's own pixels.
point_at() { xdotool mousemove --window "$WID" "$@"; }
window_is() { [ "$(window_size)" = "$1" ]; }
# The box around the pixels in which two shots differ, WxH+X+Y.
differing_box() {
  "$CONVERT" "$WORK/$1.png" "$WORK/$2.png" -compose difference -composite -threshold 0 \
    -format '%@' info:
}
