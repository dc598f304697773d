# The end-to-end helpers of e2e_lib.sh over a Wayland compositor nested in a private X server:
# weston (its X11 backend), KWin (its X11 windowed backend, its software painter) or mutter
# (nested), the game connected to the compositor alone (no DISPLAY). Keys and the pointer go
# to the compositor's X window by xdotool and reach the game through Wayland; shots are of
# the X server's screen, cut to the game's client area and brought back to the window's own
# 800 x 629 pixels.
# Sourced with the game's path as $1, the compositor as COMPOSITOR (weston, kwin or mutter)
# and its scale in percent as SCALE.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# A failure says so when the game died of a signal on the way.
fail() {
  echo "FAIL: $*" >&2
  local status=0
  if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
    wait "$GAME_PID" 2>/dev/null || status=$?
    if ((status > 128 && status < 160)); then echo "the game died of signal $((status - 128))" >&2; fi
  fi
  if [ -s "$WORK/game.err" ]; then sed 's/^/game stderr: /' "$WORK/game.err" >&2; fi
  exit 1
}

# Each step with the seconds the test has taken so far: a compositor that slows is seen.
step() { echo "-- $* (at $SECONDS s)"; }

COMPOSITOR=${COMPOSITOR:-weston}
SCALE=${SCALE:-100}
OUTPUT_WIDTH=1024 # the compositor's output in its logical units
OUTPUT_HEIGHT=768
CLIENT=      # the game's client area on the X screen, WxH+X+Y
CLIENT_X=0
CLIENT_Y=0
STRIP_WIDTH=0 # the toolbar strip's width last found, in the screen's pixels
# Private to this test: another one may run a compositor at the same moment.
SOCKET="velmira-${WORK##*.}"
COMPOSITOR_PID=
COMPOSITOR_WINDOW=

# device LENGTH: a length in the compositor's logical units in the screen's pixels, rounded.
device() { echo $(((${1} * SCALE * 2 + 100) / 200)); }
# A whole scale: 1 at 100 %, 2 at 200 %; 0 at a fractional one.
whole_scale() { ((SCALE % 100 == 0)) && echo $((SCALE / 100)) || echo 0; }
OUTPUT_PIXELS_WIDTH=$(device "$OUTPUT_WIDTH")
OUTPUT_PIXELS_HEIGHT=$(device "$OUTPUT_HEIGHT")

# A private X server of exactly the compositor's window, which is the output in pixels.
start_x_for_compositor() {
  start_xvfb "${OUTPUT_PIXELS_WIDTH}x${OUTPUT_PIXELS_HEIGHT}" "$WORK/xvfb.log" ||
    fail "no X server could be started: $(cat "$WORK/xvfb.log")"
  STARTED+=("$XVFB_PID")
}

compositor_ready() { [ -S "$XDG_RUNTIME_DIR/$SOCKET" ]; }

# own_bus COMMAND...: the command on a session bus of its own, which ends with it; sets
# COMPOSITOR_PID to the command's own process.
own_bus() {
  dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/compositor.pid" "$@" \
    >"$WORK/compositor.log" 2>&1 &
  STARTED+=("$!")
  wait_until 10 test -s "$WORK/compositor.pid" || fail "$COMPOSITOR did not start"
  COMPOSITOR_PID=$(cat "$WORK/compositor.pid")
}

# The X window a compositor shows its output in, by the start of its name.
window_named() {
  COMPOSITOR_WINDOW=$(xwininfo -root -children | awk -v name="\"$1" 'index($0, name) {print $1; exit}')
  [ -n "$COMPOSITOR_WINDOW" ]
}

# The compositor with a home and runtime folder of its own, none of the session's bus or
# settings.
start_compositor() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  mkdir -p "$WORK/compositor-home"
  export HOME="$WORK/compositor-home" XDG_CONFIG_HOME="$WORK/compositor-home/.config" \
    XDG_DATA_HOME="$WORK/compositor-home/.local" GSETTINGS_BACKEND=memory
  unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
  local name
  case "$COMPOSITOR" in
    weston)
      ((SCALE % 100 == 0)) || fail "weston has whole scales only"
      weston --no-config --backend=x11-backend.so --use-pixman --socket="$SOCKET" \
        --width="$OUTPUT_WIDTH" --height="$OUTPUT_HEIGHT" --scale=$((SCALE / 100)) \
        --idle-time=0 >"$WORK/compositor.log" 2>&1 &
      COMPOSITOR_PID=$!
      STARTED+=("$COMPOSITOR_PID")
      name='Weston Compositor'
      ;;
    kwin)
      # The packaged binary carries file capabilities, which a container may refuse to run;
      # a copy has none.
      mkdir "$WORK/kwin"
      cp "$(command -v kwin_wayland)" "$WORK/kwin/kwin_wayland"
      KWIN_COMPOSE=Q own_bus "$WORK/kwin/kwin_wayland" --x11-display "$DISPLAY" \
        --socket "$SOCKET" --width "$OUTPUT_WIDTH" --height "$OUTPUT_HEIGHT" \
        --scale "$(awk "BEGIN{print $SCALE / 100}")" --no-lockscreen
      STARTED+=("$COMPOSITOR_PID")
      name='KDE Wayland Compositor'
      ;;
    mutter)
      ((SCALE % 100 == 0)) || fail "mutter 43 has whole scales only"
      MUTTER_DEBUG_DUMMY_MODE_SPECS="${OUTPUT_PIXELS_WIDTH}x${OUTPUT_PIXELS_HEIGHT}" \
        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$((SCALE / 100)) \
        own_bus mutter --nested --wayland --no-x11 --wayland-display="$SOCKET"
      STARTED+=("$COMPOSITOR_PID")
      name='mutter'
      ;;
    *) fail "no compositor $COMPOSITOR" ;;
  esac
  wait_until 20 compositor_ready || fail "$COMPOSITOR did not start: $(tail -3 "$WORK/compositor.log")"
  # The compositor's window takes the keys the X server gets.
  wait_until 10 window_named "$name" || fail "no $COMPOSITOR window"
  xdotool windowfocus "$COMPOSITOR_WINDOW"
  # KWin's desktop is black.
  [ "$COMPOSITOR" = kwin ] || { within 30 desktop_drawn && within 30 desktop_settled; } ||
    fail "$COMPOSITOR drew no desktop"
}

# The compositor has drawn into its window: weston its panel, mutter its background; and
# drawn all of it, the same in two shots, a picture of the desktop to tell the pointer by.
desktop_drawn() {
  screen_shot desktop
  [ "$("$CONVERT" "$WORK/desktop.png" -format '%[fx:maxima]' info:)" != 0 ]
}
desktop_settled() {
  mv "$WORK/desktop.png" "$WORK/desktop-before.png"
  screen_shot desktop
  same_picture desktop-before desktop
}

# start_wayland_game [-u DISPLAY]: the game on a Wayland session with no SDL_VIDEODRIVER,
# where an X server's DISPLAY is set too, or with no X server at all. The game's Wayland
# requests for objects that live as long as it (registries, the bound shared memory) are
# kept in $WORK/wayland.log, apart from what it says itself.
start_wayland_game() {
  mkdir -p "$WORK/home" "$WORK/data" "$WORK/bin"
  cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened"
SH
  chmod +x "$WORK/bin/xdg-open"
  : >"$WORK/wayland.log"
  env -u SDL_VIDEODRIVER "$@" HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" \
    WAYLAND_DISPLAY="$SOCKET" WAYLAND_DEBUG=1 "${OPENGL_SEEN[@]}" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" \
    PATH="$WORK/bin:$PATH" "$GAME" 2> >(awk -v requests="$WORK/wayland.log" \
      -v said="$WORK/game.err" '
        /^\[ *[0-9]+\.[0-9]+\] / {
          if (/-> .*(get_registry|\.bind\()/) { print > requests; fflush(requests) }
          next
        }
        { print >> said; fflush(said) }') &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  within 60 found_client || fail "the game window did not appear"
}

# registries and shared_memory: how many the game has asked for so far.
registries() { grep -c 'get_registry(' "$WORK/wayland.log" || true; }
shared_memory() { grep -c '\.bind(.*"wl_shm"' "$WORK/wayland.log" || true; }

# within SECONDS COMMAND...: polls a command that takes time itself for up to that long.
within() {
  local until=$((SECONDS + $1))
  shift
  while ((SECONDS < until)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Stored with no compression: a compositor's whole screen at 200 % takes ten times as long
# to compress as to take.
screen_shot() { "$IMPORT" -window root -quality 1 "$WORK/$1.png"; }

# The toolbar's colour marks the game's client area: it fills the strip below its two lines
# at the top, the window's whole width.
found_client() {
  screen_shot find
  client_in find
}

# client_in NAME: finds the client area in a screen shot taken, of any width.
client_in() {
  local box
  box=$("$CONVERT" "$WORK/$1.png" -fill black +opaque 'rgb(192,220,192)' -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  ((BASH_REMATCH[1] >= 100 && BASH_REMATCH[2] >= 10)) || return 1
  STRIP_WIDTH=${BASH_REMATCH[1]}
  CLIENT_X=${BASH_REMATCH[3]}
  CLIENT_Y=$((BASH_REMATCH[4] - $(device 2)))
  CLIENT="$(device 800)x$(device 629)+$CLIENT_X+$CLIENT_Y"
}

# The picture fills the window: the strip, as wide as the window, is 800 logical units in
# the screen's pixels.
filled() { found_client && [ "$STRIP_WIDTH" -eq "$(device 800)" ]; }
expect_filled() {
  within 5 filled ||
    fail "the toolbar strip is $STRIP_WIDTH pixels wide, not $(device 800): the picture does not fill the window at $SCALE %"
}

# shot NAME: the game's client area in its own 800 x 629 pixels, as the X tests' window
# shots are; NAME-output.png is the area in the screen's pixels.
shot() {
  park_pointer
  "$IMPORT" -window root -crop "$CLIENT" +repage -quality 1 "$WORK/$1-output.png"
  local whole
  whole=$(whole_scale)
  if [ "$whole" = 1 ]; then
    cp "$WORK/$1-output.png" "$WORK/$1.png"
  elif [ "$whole" != 0 ]; then
    # Reduced and enlarged again, the shot is the same when every game pixel fills its square.
    local differs
    differs=$("$CONVERT" "$WORK/$1-output.png" \( +clone -sample 800x629 -write "$WORK/$1.png" \
      -sample "$(device 800)x$(device 629)" \) -compose difference -composite -format '%[max]' info:)
    [ "$differs" = 0 ] || fail "in $1 a game pixel does not fill its $whole x $whole square"
  else
    # Between whole scales a game pixel's edges are blended with its neighbours'.
    "$CONVERT" "$WORK/$1-output.png" -scale '800x629!' "$WORK/$1.png"
  fi
}

# The box around what is lit in the well, in the screen's pixels of a shot, one pixel inside
# the well's walls, so that the blend of a wall and a piece beside it counts as the piece;
# the empty cells' dots are dark. Its left edge, in the game's pixels: 0 at the left wall.
well_contents_left() {
  local left top box
  left=$(($(device 30) + 1))
  top=$(($(device $((20 + 29))) + 1))
  box=$("$CONVERT" "$WORK/$1-output.png" -crop "$(($(device 250) - 2))x$(($(device 550) - 2))+$left+$top" \
    +repage -colorspace HSB -channel B -separate +channel -threshold 40% -format '%@' info:)
  [[ "$box" =~ ^[0-9]+x[0-9]+\+([0-9]+)\+[0-9]+$ ]] || { echo -1; return; }
  echo $((BASH_REMATCH[1] * 100 / SCALE))
}

# weston and mutter draw the pointer into their output; it rests out of the game's window for
# a shot, near the top in the middle (on weston's panel, above a window mutter centres).
# Before a shot the compositor has drawn it there, so it has also taken it off the window;
# KWin leaves its pointer to the X server, which shots do not show.
PARK_X=$((OUTPUT_PIXELS_WIDTH / 2))
PARK_Y=$(device 6)
park_pointer() {
  xdotool mousemove "$PARK_X" "$PARK_Y"
  [ "$COMPOSITOR" = kwin ] || within 10 pointer_parked ||
    fail "$COMPOSITOR did not draw the pointer where it was moved"
}
pointer_parked() {
  screen_shot parked
  [ "$("$CONVERT" "$WORK/parked.png" "$WORK/desktop.png" -crop "$(device 10)x$(device 10)+$PARK_X+$PARK_Y" \
    +repage -compose difference -composite -format '%[max]' info:)" != 0 ]
}

# Pointer moves are in the game window's own pixels.
point_at() {
  local x=$1 y=$2
  shift 2
  xdotool mousemove $((CLIENT_X + $(device "$x"))) $((CLIENT_Y + $(device "$y"))) "$@"
}

# The game draws on Wayland with no OpenGL. SDL makes every Wayland window an OpenGL one, so
# libEGL and Mesa's driver are loaded either way; drawing needs a context, and Mesa's software
# renderer, which the game is made to take on any machine (GPU or not), starts its threads with
# the first context however many cores there are.
OPENGL_SEEN=(LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2)
expect_no_opengl() {
  if grep -qs '^llvmpipe' /proc/"$GAME_PID"/task/*/comm; then
    fail "$1: the game draws through OpenGL (Mesa's renderer runs in it)"
  fi
}
