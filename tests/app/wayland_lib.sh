# The end-to-end helpers of e2e_lib.sh over a Wayland compositor: weston with its X11 backend in
# a private X server, the game connected to weston alone (no DISPLAY). Keys and the pointer go
# to weston's X window by xdotool and reach the game through Wayland; shots are of the X
# server's screen, cut to the game's client area and, at a scale above 1, brought back to the
# window's own pixels once each game pixel is seen to fill its square.
# Sourced with the game's path as $1 and the compositor's scale as SCALE.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

SCALE=${SCALE:-1}
OUTPUT_WIDTH=1024 # weston's output in its logical units
OUTPUT_HEIGHT=768
CLIENT=      # the game's client area on the X screen, WxH+X+Y
CLIENT_X=0
CLIENT_Y=0

# A private X server of exactly weston's window, which is the output in pixels.
start_x_for_weston() {
  start_xvfb "$((OUTPUT_WIDTH * SCALE))x$((OUTPUT_HEIGHT * SCALE))" "$WORK/xvfb.log" ||
    fail "no X server could be started: $(cat "$WORK/xvfb.log")"
  STARTED+=("$XVFB_PID")
}

weston_ready() { [ -S "$XDG_RUNTIME_DIR/velmira-wayland" ]; }

start_weston() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  weston --no-config --backend=x11-backend.so --use-pixman --socket=velmira-wayland \
    --width="$OUTPUT_WIDTH" --height="$OUTPUT_HEIGHT" --scale="$SCALE" \
    --idle-time=0 >"$WORK/weston.log" 2>&1 &
  STARTED+=("$!")
  wait_until 10 weston_ready || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
  # weston's window takes the keys the X server gets.
  local window
  window=$(timeout 10 xdotool search --sync --class '^Weston Compositor$' | head -1) ||
    fail "no weston window"
  xdotool windowfocus "$window"
  within 30 desktop_drawn || fail "weston drew no desktop"
}

# weston's shell has drawn its panel and background.
desktop_drawn() {
  screen_shot desktop
  [ "$("$CONVERT" "$WORK/desktop.png" -format '%[fx:maxima]' info:)" != 0 ]
}

# start_wayland_game [-u DISPLAY]: the game on a Wayland session with no SDL_VIDEODRIVER,
# where XWayland's DISPLAY is set too, or with no X server at all.
start_wayland_game() {
  mkdir -p "$WORK/home" "$WORK/data" "$WORK/bin"
  cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened"
SH
  chmod +x "$WORK/bin/xdg-open"
  env -u SDL_VIDEODRIVER "$@" HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" \
    WAYLAND_DISPLAY=velmira-wayland SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" \
    PATH="$WORK/bin:$PATH" "$GAME" 2>>"$WORK/game.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  within 20 found_client || fail "the game window did not appear"
}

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

screen_shot() { "$IMPORT" -window root "$WORK/$1.png"; }

# The toolbar's colour marks the game's client area: it fills the strip below its two lines
# at the top.
found_client() {
  screen_shot find
  client_in find
}

# client_in NAME: finds the client area in a screen shot taken.
client_in() {
  local box
  box=$("$CONVERT" "$WORK/$1.png" -fill black +opaque 'rgb(192,220,192)' -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  [ "${BASH_REMATCH[1]}" -eq $((800 * SCALE)) ] || return 1
  CLIENT_X=${BASH_REMATCH[3]}
  CLIENT_Y=$((BASH_REMATCH[4] - 2 * SCALE))
  CLIENT="$((800 * SCALE))x$((629 * SCALE))+$CLIENT_X+$CLIENT_Y"
}

# shot NAME: the game's client area in its own pixels, as the X tests' window shots are.
shot() {
  park_pointer
  if [ "$SCALE" -eq 1 ]; then
    "$IMPORT" -window root -crop "$CLIENT" +repage "$WORK/$1.png"
    return
  fi
  "$IMPORT" -window root -crop "$CLIENT" +repage "$WORK/$1-output.png"
  # Halved and doubled again, the shot is the same when every game pixel fills its square.
  local differs
  differs=$("$CONVERT" "$WORK/$1-output.png" \( +clone -sample 800x629 -write "$WORK/$1.png" \
    -sample 1600x1258 \) -compose difference -composite -format '%[max]' info:)
  [ "$differs" = 0 ] || fail "in $1 a game pixel does not fill its 2 x 2 square"
}

# Weston draws the pointer into its output; it rests out of the game's window for a shot.
park_pointer() { xdotool mousemove $((OUTPUT_WIDTH * SCALE - 1)) $((OUTPUT_HEIGHT * SCALE - 1)); }

# Pointer moves are in the game window's own pixels.
point_at() {
  local x=$1 y=$2
  shift 2
  xdotool mousemove $((CLIENT_X + x * SCALE)) $((CLIENT_Y + y * SCALE)) "$@"
}
