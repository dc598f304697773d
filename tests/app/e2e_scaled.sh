#!/usr/bin/env bash
# A desktop at 200 % in a real X server (Xft.dpi 192 on a 3840 x 2160 display): the window
# opens at twice the picture's size with every game pixel a 2 x 2 square, the toolbar answers
# the pointer there, and a window resized by the player is filled by the picture and keeps
# its size for the next start; at 300 % the window opens wholly on the screen.
# Usage: e2e_scaled.sh GAME CUE_SEARCH URL
source "$(dirname "$0")/e2e_lib.sh"

start_x 3840x2160
echo "Xft.dpi: 192" | xrdb -merge
start_game
activate

step "the window opens at 1600 x 1258, every game pixel a 2 x 2 square"
wait_until 5 window_is 1600x1258 || fail "the window opened at $(window_size)"
shot doubled
expect_doubled doubled
expect_screen title doubled-halved

step "a click on the help button of the doubled toolbar opens help"
point_at 224 26 click 1
sleep 0.4
shot help
"$CONVERT" "$WORK/help.png" -sample 800x629 "$WORK/help-halved.png"
expect_screen help help-halved
xdotool key Escape
sleep 0.4

step "a window resized to 1000 x 786 is filled by the picture"
xdotool key ctrl+p
sleep 0.3
shot before-resize
"$CONVERT" "$WORK/before-resize.png" -sample 800x629 "$WORK/before-halved.png"
xdotool windowsize "$WID" 1000 786
wait_until 5 window_is 1000x786 || fail "the window was not resized: $(window_size)"
sleep 0.4
shot resized
"$CONVERT" "$WORK/resized.png" -filter box -resize 800x629! "$WORK/resized-reduced.png"
like_picture before-halved resized-reduced 0.02 || fail "the resized window is not filled by the picture"
xdotool key alt+F4
expect_exit 0

step "the window's size is stored beside its place and comes back at the next start"
stored() { grep -i "^\"$1\"=" "$SETTINGS" | cut -d= -f2 | tr -d '\r'; }
[ "$(stored WinWidth)" = "dword:000003e8" ] || fail "WinWidth is $(stored WinWidth)"
[ "$(stored WinHeight)" = "dword:00000312" ] || fail "WinHeight is $(stored WinHeight)"
start_game
activate
wait_until 5 window_is 1000x786 || fail "the window opened at $(window_size)"
xdotool key alt+F4
expect_exit 0

step "at 300 % with nothing stored the window opens at 2400 x 1887, wholly on the screen"
rm -f "$SETTINGS"
echo "Xft.dpi: 288" | xrdb -merge
start_game
wait_until 5 window_is 2400x1887 || fail "the window opened at $(window_size)"
read -r left top < <(xwininfo -id "$WID" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
((left >= 0 && top >= 0 && left + 2400 <= 3840 && top + 1887 <= 2160)) ||
  fail "the window's inside lies at $left, $top, past the 3840 x 2160 screen"
xdotool key --window "$WID" alt+F4
expect_exit 0
