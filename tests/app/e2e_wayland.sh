#!/usr/bin/env bash
# Playing on a Wayland compositor with no X server for the game, at the compositor's scale:
# the window with its title before any focus, its picture filling it (sharp squares at a
# whole scale) and no OpenGL, in and out of full screen and maximised; the Wayland objects
# it keeps made once however often its buffers are made again; a game steered by keys, the
# web link and a toolbar button by the pointer, and the exit button keeping the settings:
# the place an X11 run stored, or, on a first start, none, so that the next start on X11
# opens centred.
# Usage: e2e_wayland.sh GAME COMPOSITOR SCALE   (weston, kwin or mutter; SCALE in percent)
COMPOSITOR=$2
SCALE=$3
source "$(dirname "$0")/wayland_lib.sh"
FOLDER=$(dirname "$SETTINGS")
HELP_BUTTON="112 13"
EXIT_BUTTON="784 13"
# weston at 100 % starts the game with no settings at all, as a player's first start.
FIRST_START=
[ "$COMPOSITOR/$SCALE" = weston/100 ] && FIRST_START=1

# The modifier is held apart, so the compositor has taken it before the key comes.
alt_return() {
  xdotool keydown alt
  sleep 0.2
  xdotool key Return
  sleep 0.2
  xdotool keyup alt
}
# In full screen the toolbar is gone, the game's black covers the compositor's desktop and
# the title's picture is enlarged to fill the output: a band at the left of its photograph
# (picture pixels 210 to 250 across, 260 to 290 down) is lit where full screen puts it.
output_covered() {
  screen_shot full
  ! client_in full || return 1
  [ "$(pixel full 0 0)/$(pixel full $((OUTPUT_PIXELS_WIDTH - 1)) $((OUTPUT_PIXELS_HEIGHT - 1)))" = "srgb(0,0,0)/srgb(0,0,0)" ] ||
    return 1
  local band
  band=$(awk -v w="$OUTPUT_PIXELS_WIDTH" -v h="$OUTPUT_PIXELS_HEIGHT" 'BEGIN {
    f = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%dx%d+%d+%d", 40 * f, 30 * f, (w - 800 * f) / 2 + 210 * f, (h - 600 * f) / 2 + 260 * f }')
  awk "BEGIN{exit !($(lit_share full "$band") > 0.9)}"
}
# Maximised, the picture is enlarged with the window, its strip with it.
maximised() { found_client && [ "$STRIP_WIDTH" -gt "$(device 800)" ]; }
# Maximise and back: on KWin by its key, elsewhere by a double click on libdecor's title bar.
toggle_maximised() {
  if [ "$COMPOSITOR" = kwin ]; then
    xdotool key super+Prior
  else
    point_at 200 -15 click --repeat 2 --delay 80 1
  fi
}
stored() { grep -i "^\"$1\"=" "$SETTINGS" | cut -d= -f2 || true; }

start_x_for_compositor
start_compositor

if [ -z "$FIRST_START" ]; then
  # A place an X11 run stored: Wayland reports none, so the run keeps it.
  mkdir -p "$FOLDER"
  printf 'REGEDIT4\n\n%s\n"WinLeft"=dword:00000123\n"WinTop"=dword:00000045\n' \
    '[HKEY_CURRENT_USER\Software\Korvan-Games\Velmira]' >"$SETTINGS"
fi

# At 100 % the session has an X server's DISPLAY besides, otherwise there is none at all.
if [ "$SCALE" = 100 ]; then
  step "the window appears on Wayland, not on X, with the title"
  start_wayland_game
  xdotool search --name '^Velmira$' >/dev/null && fail "the game opened its window on X"
else
  step "the window appears with no X server at all, with the title"
  start_wayland_game -u DISPLAY
fi
expect_filled
if [ "$COMPOSITOR" = mutter ]; then
  # mutter draws no title bars for Wayland programs: libdecor's, with the title's white
  # letters, stands right above the client area.
  title_bar=$("$CONVERT" "$WORK/find.png" -crop "$(device 800)x$(device 24)+$CLIENT_X+$((CLIENT_Y - $(device 30)))" \
    +repage -threshold 90% -format '%[fx:mean]' info:)
  awk "BEGIN{exit !($title_bar > 0.005)}" || fail "no title bar above the game's window"
fi
shot title
expect_screen title title
expect_no_opengl "on the title"
REGISTRIES=$(registries)
SHARED_MEMORY=$(shared_memory)
((REGISTRIES > 0 && SHARED_MEMORY > 0)) || fail "no Wayland requests were seen"

step "the web link opens the game's address in the browser"
point_at 400 $((29 + 580)) click 1
wait_until 5 test -s "$WORK/opened" || fail "the web link did not open anything"

step "Alt+Return covers the output, and again gives the window back; OpenGL in neither"
park_pointer
alt_return
within 30 output_covered || fail "full screen did not cover the output"
expect_no_opengl "in full screen"
alt_return
within 30 filled || fail "the window did not come back from full screen filled"
expect_no_opengl "after full screen"

step "maximised and back, the picture fills the window"
toggle_maximised
within 20 maximised || fail "the window was not maximised"
toggle_maximised
within 20 filled || fail "the window did not come back to its size filled"

step "the game asked for its registry and shared memory once, however often it drew anew"
[ "$(registries)/$(shared_memory)" = "$REGISTRIES/$SHARED_MEMORY" ] ||
  fail "the game asked for $REGISTRIES registries and bound the shared memory $SHARED_MEMORY times at its start, $(registries) and $(shared_memory) after a full screen and a maximise"

step "a game starts by F2 and its piece moves by keys"
point_at 400 300
xdotool key F2
sleep 0.6
xdotool key ctrl+p
sleep 0.2
shot spawned
expect_screen play spawned
before=$(well_contents_left spawned)
xdotool key ctrl+p
xdotool keydown Left
sleep 1.2
xdotool keyup Left
xdotool key ctrl+p
sleep 0.2
shot moved
after=$(well_contents_left moved)
[ "$before" -gt 0 ] && [ "$after" -eq 0 ] || fail "the piece went from x $before to x $after, not to the wall"

step "the help button answers a click"
xdotool key ctrl+p
point_at $HELP_BUTTON click 1
sleep 0.5
shot help
expect_screen help help

step "the exit button ends the game and keeps the settings, and the place as it was"
point_at $EXIT_BUTTON click 1
expect_exit 0
if [ -n "$FIRST_START" ]; then
  [ -z "$(stored WinLeft)$(stored WinTop)" ] ||
    fail "a first start on Wayland stored a place: WinLeft $(stored WinLeft), WinTop $(stored WinTop)"
else
  [ "$(stored WinLeft)" = "dword:00000123" ] || fail "WinLeft is $(stored WinLeft)"
  [ "$(stored WinTop)" = "dword:00000045" ] || fail "WinTop is $(stored WinTop)"
fi
# The size is in the compositor's logical units, the same at every scale.
[ "$(stored WinWidth)/$(stored WinHeight)" = "dword:00000320/dword:00000275" ] ||
  fail "the stored size is $(stored WinWidth)/$(stored WinHeight)"

if [ -n "$FIRST_START" ]; then
  # On a display of another size than the compositor's output: a place kept from the Wayland
  # run (its corner, or where SDL put the hidden window there) is not this display's centre.
  step "the next start, on X11, opens the window centred"
  start_x 1280x1024
  start_game env -u WAYLAND_DISPLAY
  # The frame's corner where the client area is centred below a title bar of about 30.
  centred="$(((1280 - 800) / 2)) $(((1024 - 30 - 629) / 2))"
  wait_until 5 eval '[ "$(outer_position)" = "$centred" ]' ||
    fail "the window opened at $(outer_position), not centred at $centred"
fi
echo "passed"
