#!/usr/bin/env bash
# Playing on a Wayland compositor with no X server for the game, at the compositor's scale:
# the window with its title before any focus, sharp squares at scale 2 and no OpenGL, a game
# steered by keys, the web link and a toolbar button by the pointer, and the exit button
# keeping the settings, the stored X11 position among them.
# Usage: e2e_wayland.sh GAME SCALE
SCALE=$2
source "$(dirname "$0")/wayland_lib.sh"
FOLDER=$(dirname "$SETTINGS")
HELP_BUTTON="112 13"
# The modifier is held apart, so weston has taken it before the key comes.
alt_return() {
  xdotool keydown alt
  sleep 0.2
  xdotool key Return
  sleep 0.2
  xdotool keyup alt
}
# In full screen the toolbar is gone and the game's black covers weston's panel and desktop.
output_covered() {
  screen_shot full
  ! client_in full && [ "$(pixel full 0 0)/$(pixel full $((OUTPUT_WIDTH * SCALE - 1)) $((OUTPUT_HEIGHT * SCALE - 1)))" = "srgb(0,0,0)/srgb(0,0,0)" ]
}
EXIT_BUTTON="784 13"

start_x_for_weston
start_weston

# A place an X11 run stored: Wayland reports none, so the run keeps it.
mkdir -p "$FOLDER"
printf 'REGEDIT4\n\n%s\n"WinLeft"=dword:00000123\n"WinTop"=dword:00000045\n' \
  '[HKEY_CURRENT_USER\Software\Korvan-Games\Velmira]' >"$SETTINGS"

# At scale 1 the session has XWayland's DISPLAY besides, at 2 there is no X server at all.
if [ "$SCALE" -eq 1 ]; then
  step "the window appears on Wayland, not on X, with the title"
  start_wayland_game
  xdotool search --name '^Velmira$' >/dev/null && fail "the game opened its window on X"
else
  step "the window appears with no X server at all, with the title"
  start_wayland_game -u DISPLAY
fi
shot title
expect_screen title title
# SDL draws its window surface on Wayland through OpenGL (here Mesa's software renderer, with
# its threads); the game hands the compositor buffers of its own instead.
if grep -q '^llvmpipe' /proc/"$GAME_PID"/task/*/comm ||
  ls -l /proc/"$GAME_PID"/fd | grep -q /dev/dri/; then
  fail "the game draws through OpenGL"
fi

step "the web link opens the game's address in the browser"
point_at 400 $((29 + 580)) click 1
wait_until 5 test -s "$WORK/opened" || fail "the web link did not open anything"

step "a game starts by F2 and its piece moves by keys"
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

step "Alt+Return covers the output, and again gives the window back"
alt_return
within 20 output_covered || fail "full screen did not cover the output"
alt_return
within 20 found_client || fail "the window did not come back from full screen"

step "the exit button ends the game and keeps the settings, the stored place too"
point_at $EXIT_BUTTON click 1
expect_exit 0
stored() { grep -i "^\"$1\"=" "$SETTINGS" | cut -d= -f2; }
[ "$(stored WinLeft)" = "dword:00000123" ] || fail "WinLeft is $(stored WinLeft)"
[ "$(stored WinTop)" = "dword:00000045" ] || fail "WinTop is $(stored WinTop)"
# The size is in the compositor's logical units, the same at every scale.
[ "$(stored WinWidth)/$(stored WinHeight)" = "dword:00000320/dword:00000275" ] ||
  fail "the stored size is $(stored WinWidth)/$(stored WinHeight)"
echo "passed"
