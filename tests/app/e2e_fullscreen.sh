#!/usr/bin/env bash
# Full screen and back in a real X server: the display keeps its 1024 x 768, so the surface
# fills it, enlarged between whole factors; a paused frame shows again at once, mouse clicks
# reach the right surface pixel, and the window comes back where it was. On a display twice
# the surface's size the surface is doubled, each pixel a square; on 1920 x 1080 it fills the
# screen's height.
# Usage: e2e_fullscreen.sh GAME CUE_SEARCH URL
source "$(dirname "$0")/e2e_lib.sh"
URL=$3

start_x
start_game
activate

step "a paused title in the window"
xdotool key ctrl+p
sleep 0.2
place=$(outer_position)
shot window
crop window 800x600+0+29 window-surface

step "Alt+Enter: full screen, no toolbar, the paused frame filling the screen at once"
xdotool key alt+Return
wait_until 5 window_is 1024x768 || fail "the window did not cover the display: $(window_size)"
sleep 0.3
shot full
"$CONVERT" "$WORK/full.png" -filter box -resize 800x600 "$WORK/full-reduced.png"
# Reduced back to the surface's size it is the paused frame but for blended edges (a picture
# centred unenlarged differs by 0.2).
like_picture window-surface full-reduced 0.02 || fail "the enlarged surface is not the paused frame"
frozen full 0.4 || fail "the paused game ran in full screen"

step "a click on the web link in full screen opens its address"
point_at 512 $((580 * 1024 / 800)) click 1
wait_until 5 test -s "$WORK/opened" || fail "the web link did not open anything"
[ "$(cat "$WORK/opened")" = "$URL" ] || fail "opened $(cat "$WORK/opened") instead of $URL"

step "Alt+Enter again: the window comes back to the same place, still paused"
xdotool key alt+Return
wait_until 5 window_is 800x629 || fail "the window did not come back: $(window_size)"
sleep 0.3
[ "$(outer_position)" = "$place" ] || fail "the window moved from $place to $(outer_position)"
shot back
[ "$(pixel back 400 14)" = "srgb(192,220,192)" ] || fail "no toolbar after full screen"
crop back 800x600+0+29 back-surface
same_picture window-surface back-surface || fail "the paused frame did not come back"
frozen back 0.4 || fail "the pause did not survive the switches"

step "unpaused, the game runs in full screen and after it"
xdotool key ctrl+p
xdotool key alt+Return
wait_until 5 window_is 1024x768 || fail "no full screen the second time"
frozen full-running 0.4 && fail "no ticks in full screen"
xdotool key alt+Return
wait_until 5 window_is 800x629 || fail "no window the second time"
frozen window-running 0.4 && fail "no ticks after leaving full screen"
xdotool key alt+F4
expect_exit 0

step "Alt+Enter held as a hand holds it in play: full screen, and the piece falls on"
start_x 1280x1024
start_game
activate
xdotool key F2
sleep 0.8
xdotool keydown alt
xdotool keydown Return
sleep 0.25
xdotool keyup Return
xdotool keyup alt
wait_until 5 window_is 1280x1024 || fail "the window did not cover the display: $(window_size)"
xdotool key ctrl+p
sleep 0.3
shot play-full
# The picture fills the width, x 1.6, centred; the well's two bottom rows are y 520 to 570 of
# it. Only a block there is brighter than 40 % in its brightest channel, the cells' dots not.
floor=$(awk 'BEGIN{s = 1280 / 800; t = (1024 - 600 * s) / 2
  printf "%dx%d+%d+%d", 242 * s, 46 * s, 34 * s, t + 522 * s}')
lit=$("$CONVERT" "$WORK/play-full.png" -crop "$floor" +repage -colorspace HSB -channel B \
  -separate +channel -threshold 40% -format '%[fx:mean]' info:)
[ "$lit" = 0 ] || fail "the piece lies on the floor after Alt+Enter (a share of $lit of the floor lit)"
# And it is still in the well above the floor: a black or unfinished frame shows no piece.
above=$(awk 'BEGIN{s = 1280 / 800; t = (1024 - 600 * s) / 2
  printf "%dx%d+%d+%d", 242 * s, 480 * s, 34 * s, t + 40 * s}')
falling=$("$CONVERT" "$WORK/play-full.png" -crop "$above" +repage -colorspace HSB -channel B \
  -separate +channel -threshold 40% -format '%[fx:mean]' info:)
awk -v f="$falling" 'BEGIN{exit !(f > 0.005)}' ||
  fail "no falling piece in the well after Alt+Enter (a share of $falling lit)"
xdotool key alt+F4
expect_exit 0

# A fresh X server of this size and the game paused in its window, shot as NAME-window (its
# surface cropped as NAME-window-surface), then in full screen, shot as NAME-full.
paused_then_full() {
  start_x "$1"
  start_game
  activate
  xdotool key ctrl+p
  sleep 0.2
  shot "$2-window"
  crop "$2-window" 800x600+0+29 "$2-window-surface"
  xdotool key alt+Return
  wait_until 5 window_is "$1" || fail "the window did not cover the display: $(window_size)"
  sleep 0.3
  shot "$2-full"
}

step "on a 1920 x 1200 display the paused frame enlarged twice, centred on black"
paused_then_full 1920x1200 big
crop big-full 1600x1200+160+0 big-full-surface
"$CONVERT" "$WORK/big-full-surface.png" -sample 800x600 "$WORK/big-full-halved.png"
same_picture big-window-surface big-full-halved || fail "the enlarged surface is not the paused frame"
"$CONVERT" "$WORK/big-full-halved.png" -sample 1600x1200 "$WORK/big-full-squares.png"
same_picture big-full-surface big-full-squares || fail "a surface pixel does not fill its square"
[ "$(lit_share big-full 160x1200+0+0)" = 0 ] || fail "something shows left of the surface"
[ "$(lit_share big-full 160x1200+1760+0)" = 0 ] || fail "something shows right of the surface"
xdotool key ctrl+p
frozen big-running 0.4 && fail "no ticks in the enlarged full screen"
xdotool key alt+F4
expect_exit 0

step "on a 1920 x 1080 display without an 800 x 600 mode the picture fills the screen's height"
paused_then_full 1920x1080 wide
[ "$(lit_share wide-full 240x1080+0+0)" = 0 ] || fail "something shows left of the picture"
[ "$(lit_share wide-full 240x1080+1680+0)" = 0 ] || fail "something shows right of the picture"
"$CONVERT" "$WORK/wide-full.png" -crop 1440x1080+240+0 +repage -filter box -resize 800x600 \
  "$WORK/wide-full-reduced.png"
like_picture wide-window-surface wide-full-reduced 0.02 ||
  fail "the 1440 x 1080 picture is not the paused frame"
xdotool key alt+F4
expect_exit 0
echo passed
