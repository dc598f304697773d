#!/usr/bin/env bash
# What closing keeps and the next start uses, in a real X server: the best score, the sound
# switch and the window's place and the player's size, maximised too; nothing of a run closed in
# full screen; a damaged file.
# Usage: e2e_settings.sh GAME CUE_SEARCH URL
source "$(dirname "$0")/e2e_lib.sh"

stored() { grep -i "^\"$1\"=" "$SETTINGS" | cut -d= -f2; }
at_place() { [ "$(outer_position)" = "$1" ]; }

start_x

step "the first run stores the best score, the sound switch and where the window was"
start_game
activate
xdotool windowmove "$WID" 150 100
wait_until 5 at_place "150 100" || fail "the window manager did not move the window"
xdotool key ctrl+s
xdotool key alt+F4
expect_exit 0
[ -f "$SETTINGS" ] || fail "no settings.reg after closing"
[ "$(stored HiScore)" = "dword:00000000" ] || fail "HiScore is $(stored HiScore)"
[ "$(stored Sound)" = "dword:00000000" ] || fail "Sound is $(stored Sound)"
[ "$(stored WinLeft)" = "dword:00000096" ] || fail "WinLeft is $(stored WinLeft)"
[ "$(stored WinTop)" = "dword:00000064" ] || fail "WinTop is $(stored WinTop)"

step "the next start puts the window there; closing in full screen keeps none of that run"
start_game
sleep 0.5
at_place "150 100" || fail "the window opened at $(outer_position) instead of 150 100"
activate
xdotool windowmove "$WID" 300 200
wait_until 5 at_place "300 200" || fail "the window manager did not move the window"
xdotool key ctrl+s
xdotool key alt+Return
wait_until 5 window_is 1024x768 || fail "no full screen"
xdotool key alt+F4
expect_exit 0
[ "$(stored Sound)" = "dword:00000000" ] || fail "Sound of a run closed in full screen was stored"
[ "$(stored WinLeft)" = "dword:00000096" ] || fail "WinLeft of a run closed in full screen was stored"

step "resized, maximised and closed, the window keeps the player's size"
maximised() { xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
start_game
activate
xdotool windowmove "$WID" 0 0
xdotool windowsize "$WID" 900 700
wait_until 5 window_is 900x700 || fail "the window was not resized: $(window_size)"
sleep 0.3
xdotool key super+F12
wait_until 5 maximised || fail "the window was not maximised"
sleep 0.3
window_is 900x700 && fail "maximised, the window kept its size"
xdotool key alt+F4
expect_exit 0
[ "$(stored WinWidth) $(stored WinHeight)" = "dword:00000384 dword:000002bc" ] ||
  fail "closed maximised, the size was stored as $(stored WinWidth) x $(stored WinHeight), not 900 x 700"

step "a damaged settings file still starts the game"
printf 'REGEDIT4\n\n[garbage\000\377\n"HiScore"=dword:zz\n' >"$SETTINGS"
: >"$WORK/game.err"
start_game
activate
shot damaged
expect_screen title damaged
xdotool key alt+F4
expect_exit 0
# SDL's disk sound driver writes lines of its own; the game's begin with its name.
said=$(grep '^velmira: ' "$WORK/game.err" || true)
[ "$said" = "velmira: settings: $SETTINGS: cannot be parsed (binary data at byte 18); moved to $SETTINGS.bad, starting with fresh settings" ] ||
  fail "nothing said about the damaged file, or not that alone: '$said'"
echo passed
