#!/usr/bin/env bash
# velmira.exe under Wine in a private X server with openbox: the first frame, a game with a
# move and a drop, pause, help, the six registry values written on close and used by the
# next start, the place kept when closed minimised or maximised, a second start, a best score
# of the wrong type, a start that fails, full screen on a display with an 800 x 600 mode and
# on one without, and a desktop at 192 dots per inch.
# Usage: e2e_wine.sh VELMIRA_EXE WINE_PREFIX WINDOW_COMMAND_EXE
source "$(dirname "$0")/wine_lib.sh"
WINDOW_COMMAND=$(realpath "$3")
KEY='HKCU\Software\Korvan-Games\Velmira'
reg_value() {
  wine_do reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name {print $2, $3}'
}
dword() { printf '%d' "$(reg_value "$1" | awk '$1 == "REG_DWORD" {print $2}')"; }
wine_do reg delete "$KEY" /f >/dev/null 2>&1 || true
# The desktop at 96 dots per inch, whatever an earlier run left.
wine_do reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null

# No sound card here: ALSA's null device stands in, behind a plugin that keeps what the game
# played in a file.
mkdir -p "$WORK/home"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' \
  "$WORK/played.raw" >"$WORK/home/.asoundrc"

start_wine_game() {
  env HOME="$WORK/home" "$WINE_RUN" "$PREFIX" "$GAME" 2>>"$WORK/game.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmira$' | head -1) || true
  [ -n "$WID" ] || fail "the game window did not appear"
}
close_game() {
  xdotool key alt+F4
  expect_exit 0
}

step "the first frame is the title screen"
start_wine_game
activate
wait_until 5 window_is 800x629 || fail "the client area is $(window_size), not 800x629"
sleep 0.3
shot title
[ "$(pixel title 400 14)" = "srgb(192,220,192)" ] || fail "no toolbar strip at the top"
expect_screen title title

step "F2 starts a game, Left moves the piece to the wall, Space drops it"
xdotool key F2
sleep 0.6
xdotool key ctrl+p
sleep 0.3
shot spawned
expect_screen play spawned
before=$(well_contents_left spawned)
xdotool key ctrl+p
xdotool keydown Left
sleep 1.6
xdotool keyup Left
xdotool key ctrl+p
sleep 0.3
shot moved
after=$(well_contents_left moved)
[ "$before" -gt 0 ] && [ "$after" -eq 0 ] || fail "the piece went from x $before to x $after, not to the wall"

step "Ctrl+P froze the picture; again, it runs"
frozen paused 0.6 || fail "the picture changed while paused"
xdotool key ctrl+p
tap space
sleep 0.3
xdotool key ctrl+p
sleep 0.3
shot dropped
[[ "$(well_contents dropped)" =~ ^[0-9]+x([0-9]+)\+[0-9]+\+([0-9]+)$ ]] || fail "nothing in the well"
[ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq 550 ] || fail "the piece did not land: $(well_contents dropped)"
xdotool key ctrl+p
frozen running 0.4 && fail "the game stood still after the pause ended"

step "the cues reach the sound device"
# A stretch from the middle of the cue a falling piece makes at each step, sample for sample.
MOVE_CUE=$(dirname "$0")/../../assets/cues/move.wav
cue=$(dd if="$MOVE_CUE" bs=1 skip=300 count=200 2>/dev/null | od -An -tx1 -v | tr -d ' \n')
played=$(od -An -tx1 -v "$WORK/played.raw" 2>/dev/null | tr -d ' \n')
[[ ${#cue} -eq 400 && "$played" == *"$cue"* ]] || fail "the sound device never got the move cue"

step "F1 shows help, any key goes back"
xdotool key F1
sleep 0.5
shot help
expect_screen help help
xdotool key a
sleep 0.4

step "full screen where the display has no 800 x 600 mode: the surface fills 1024 x 768"
xdotool key ctrl+p
sleep 0.3
shot window
crop window 800x600+0+29 window-surface
xdotool key alt+Return
wait_until 5 window_is 1024x768 || fail "the window did not cover the display: $(window_size)"
sleep 0.5
shot full
"$CONVERT" "$WORK/full.png" -filter box -resize 800x600 "$WORK/full-reduced.png"
# Reduced back to the surface's size it is the paused frame but for blended edges.
like_picture window-surface full-reduced 0.02 || fail "the enlarged surface is not the paused frame"
xdotool key alt+Return
wait_until 5 window_is 800x629 || fail "the window did not come back: $(window_size)"
xdotool key ctrl+p

step "a window resized by the player keeps its size and is filled by the picture"
xdotool key ctrl+p
sleep 0.3
shot before-resize
crop before-resize 800x629+0+0 before-client
# As large as the 1024 x 768 display leaves room for with the title bar.
xdotool windowsize "$WID" 890 700
wait_until 5 window_is 890x700 || fail "the window was not resized: $(window_size)"
sleep 1
window_is 890x700 || fail "the window went back to $(window_size)"
shot resized
"$CONVERT" "$WORK/resized.png" -filter box -resize 800x629! "$WORK/resized-reduced.png"
# The well's dots blend more than the title's pictures; a picture out of place differs by 0.17.
like_picture before-client resized-reduced 0.04 || fail "the resized window is not filled"
xdotool windowsize "$WID" 800 629
wait_until 5 window_is 800x629 || fail "the window did not take 800 x 629 again: $(window_size)"
xdotool key ctrl+p

step "closing stores the six values in the registry"
xdotool key ctrl+s
# Wine's window frame and the window manager's differ by a few pixels: the window is shown
# that far from the place the game keeps.
read -r shown_left shown_top <<<"$(outer_position)"
close_game
for name in HiScore Sound WinLeft WinTop WinWidth WinHeight; do
  [ "$(reg_value $name | cut -d' ' -f1)" = REG_DWORD ] || fail "$name is not a REG_DWORD: $(reg_value $name)"
done
[ "$(dword Sound)" = 0 ] || fail "Sound is $(dword Sound) after Ctrl+S"
[ "$(dword WinWidth) $(dword WinHeight)" = "800 629" ] ||
  fail "the client size was stored as $(dword WinWidth) x $(dword WinHeight)"
frame_x=$((shown_left - $(dword WinLeft)))
frame_y=$((shown_top - $(dword WinTop)))
((frame_x * frame_x <= 100 && frame_y * frame_y <= 100)) ||
  fail "the place was stored as $(dword WinLeft) $(dword WinTop), the window was shown at $shown_left $shown_top"

step "the next start opens at the stored place"
wine_do reg add "$KEY" /v WinLeft /t REG_DWORD /d 123 /f >/dev/null
wine_do reg add "$KEY" /v WinTop /t REG_DWORD /d 77 /f >/dev/null
start_wine_game
activate
# Where the window manager shows it: the values stored again at the close could be the ones
# read at the start, wherever the window went.
at_place() { [ "$(outer_position)" = "$1" ]; }
wait_until 5 at_place "$((123 + frame_x)) $((77 + frame_y))" ||
  fail "the window opened at $(outer_position), not at 123 77 with the frames' $frame_x $frame_y"
close_game
[ "$(dword WinLeft) $(dword WinTop)" = "123 77" ] ||
  fail "the window was stored at $(dword WinLeft) $(dword WinTop), not at 123 77"

step "closed by another program while minimised, the window keeps the place it had"
iconic() { xprop -id "$WID" WM_STATE | grep -q 'window state: Iconic'; }
start_wine_game
activate
xdotool windowminimize "$WID"
wait_until 5 iconic || fail "the window was not minimised"
sleep 0.3
wine_do "$WINDOW_COMMAND" close || fail "no game window to close"
expect_exit 0
[ "$(dword WinLeft) $(dword WinTop)" = "123 77" ] ||
  fail "closed minimised, the window was kept at $(dword WinLeft) $(dword WinTop), not at 123 77"

step "closed while maximised, the window keeps the place it had"
start_wine_game
activate
# Maximised on the Windows side; a window manager that finds the window not resizable may put
# it back soon after, so it is closed at once.
wine_do "$WINDOW_COMMAND" maximise || fail "the window was not maximised"
wine_do "$WINDOW_COMMAND" close
expect_exit 0
[ "$(dword WinLeft) $(dword WinTop)" = "123 77" ] ||
  fail "closed maximised, the window was kept at $(dword WinLeft) $(dword WinTop), not at 123 77"

step "a second start brings the minimised game back to the front and ends"
start_wine_game
activate
xdotool windowminimize "$WID"
wait_until 5 iconic || fail "the window was not minimised"
status=0
timeout 20 env HOME="$WORK/home" "$WINE_RUN" "$PREFIX" "$GAME" 2>>"$WORK/game.err" || status=$?
[ "$status" = 0 ] || fail "the second start ended with status $status"
wait_until 5 bash -c '! xprop -id "$0" WM_STATE | grep -q Iconic' "$WID" ||
  fail "the running game stayed minimised"
wait_until 5 test "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ||
  fail "the running game is not in front"
[ "$(xdotool search --onlyvisible --name '^Velmira$' | wc -l)" = 1 ] || fail "a second window opened"
close_game

step "a start that fails says why on one line and waits for no one"
: >"$WORK/game.err"
status=0
timeout 20 env -u DISPLAY HOME="$WORK/home" "$WINE_RUN" "$PREFIX" "$GAME" 2>>"$WORK/game.err" ||
  status=$?
[ "$status" = 1 ] || fail "a start without a display ended with status $status"
[ "$(grep -c '^velmira: ' "$WORK/game.err")" = 1 ] && grep -q '^velmira: cannot open a window: ' "$WORK/game.err" ||
  fail "expected one line saying that no window could be opened"
: >"$WORK/game.err"

step "a best score stored as a string: the game starts all the same, with one line about it"
wine_do reg add "$KEY" /v HiScore /t REG_SZ /d 42 /f >/dev/null
: >"$WORK/game.err"
start_wine_game
activate
shot string-score
expect_screen title string-score
close_game
[ "$(grep -c 'HiScore' "$WORK/game.err")" = 1 ] || fail "expected one line about HiScore"
grep -q 'not a dword; ignored and kept' "$WORK/game.err" || fail "the line does not say the value is kept"
[ "$(reg_value HiScore)" = "REG_SZ 42" ] || fail "the string value was not kept: $(reg_value HiScore)"
wine_do reg delete "$KEY" /v HiScore /f >/dev/null
: >"$WORK/game.err"

step "full screen where the display has an 800 x 600 mode: the display switches, and back"
screen_size() { xdpyinfo | awk '/dimensions:/ {print $2}'; }
output=$(xrandr | awk '/ connected/ {print $1; exit}')
xrandr --newmode 800x600_velmira 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
xrandr --addmode "$output" 800x600_velmira
start_wine_game
activate
xdotool key alt+Return
wait_until 5 test "$(screen_size)" = 800x600 || fail "the display stayed at $(screen_size)"
wait_until 5 window_is 800x600 || fail "the window is $(window_size) on the 800 x 600 display"
sleep 0.5
shot full-mode
[ "$(lit_share full-mode 800x600+0+0)" != 0 ] || fail "nothing shows in full screen"
xdotool key alt+Return
wait_until 5 test "$(screen_size)" = 1024x768 || fail "the display did not come back: $(screen_size)"
wait_until 5 window_is 800x629 || fail "the window did not come back: $(window_size)"
close_game
[ ! -s "$WORK/game.err" ] || fail "unexpected messages"

step "at 192 dots per inch, with no size stored, the window opens as large as it can, filled"
wine_do reg delete "$KEY" /v WinWidth /f >/dev/null
wine_do reg delete "$KEY" /v WinHeight /f >/dev/null
wine_do reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
start_wine_game
activate
sleep 0.5
size=$(window_size)
wide=${size%x*}
high=${size#*x}
[ "$wide" -gt 800 ] || fail "the window opened at $size, no larger than at 96 dots per inch"
[ $((wide * 629 - high * 800)) -le 800 ] && [ $((high * 800 - wide * 629)) -le 629 ] ||
  fail "the window's $size is not the picture's shape"
shot large
"$CONVERT" "$WORK/large.png" -filter box -resize 800x629! "$WORK/large-reduced.png"
expect_screen title large-reduced
close_game
wine_do reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
echo passed
