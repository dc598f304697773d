#!/usr/bin/env bash
# The toolbar and the web link with the mouse in a real X server: button clicks, the hover
# frame and hint, the web link, and the exit button.
# Usage: e2e_toolbar.sh GAME CUE_SEARCH URL
source "$(dirname "$0")/e2e_lib.sh"
URL=$3
HELP_BUTTON="112 13"
PAUSE_BUTTON="43 13"
START_BUTTON="20 13"
EXIT_BUTTON="784 13"

start_x
start_game
activate

step "the help button opens help and closes it again"
point_at $HELP_BUTTON click 1
sleep 0.4
shot help
expect_screen help help
xdotool click 1
sleep 0.4
shot title
expect_screen title title

step "the pause button freezes the game and shows the play sign"
crop title 23x22+32+2 pause-glyph
point_at $PAUSE_BUTTON click 1
sleep 0.3
point_at 400 300
sleep 0.3
frozen paused 0.5 || fail "the pause button did not freeze the game"
crop paused-b 23x22+32+2 play-glyph
same_picture pause-glyph play-glyph && fail "the pause button's glyph did not change"

step "resting on a button frames it and shows its hint over the surface"
shot away
point_at $START_BUTTON
sleep 1.2
shot hint
box=$(differing_box away hint)
[[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "nothing changed on the toolbar"
[ "${BASH_REMATCH[3]}" -le 9 ] && [ $((BASH_REMATCH[4] + BASH_REMATCH[2])) -gt 29 ] ||
  fail "no frame on the button or no hint below it: changes at $box"
point_at 400 300
sleep 0.4
shot hint-gone
same_picture away hint-gone || fail "the hint or the frame stayed after the pointer left"

step "a click on the web link opens its address in the browser"
point_at $PAUSE_BUTTON click 1
sleep 0.3
point_at 400 $((29 + 580)) click 1
wait_until 5 test -s "$WORK/opened" || fail "the web link did not open anything"
[ "$(cat "$WORK/opened")" = "$URL" ] || fail "opened $(cat "$WORK/opened") instead of $URL"

step "the exit button ends the game, which stores where its window was"
# The start already writes the best score; the window's place is written by a close alone.
place=$(outer_position)
point_at $EXIT_BUTTON click 1
expect_exit 0
stored() { grep "^\"$1\"=" "$SETTINGS" 2>/dev/null | cut -d= -f2; }
[ "$(stored WinLeft) $(stored WinTop)" = "$(printf 'dword:%08x dword:%08x' $place)" ] ||
  fail "closing did not store the settings: the place is '$(stored WinLeft) $(stored WinTop)', the window was at $place"
echo passed
