#!/usr/bin/env bash
# velmira.exe on a desktop at 200 % (LogPixels 192) on a 3840 x 2160 display: the window
# opens at twice the picture's size with every game pixel a 2 x 2 square, and the toolbar
# answers the pointer there. Its own X server, in the end-to-end test's prefix, whose Wine
# server starts and ends with it.
# Usage: dpi_wine.sh VELMIRA_EXE WINE_PREFIX
WINE_SCREEN=3840x2160 source "$(dirname "$0")/wine_lib.sh"
wine_do reg delete 'HKCU\Software\Korvan-Games\Velmira' /f >/dev/null 2>&1 || true
wine_do reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
mkdir -p "$WORK/home"
printf 'pcm.!default { type null }\n' >"$WORK/home/.asoundrc"
env HOME="$WORK/home" "$WINE_RUN" "$PREFIX" "$GAME" 2>>"$WORK/game.err" &
GAME_PID=$!
STARTED+=("$GAME_PID")
WID=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmira$' | head -1) || true
[ -n "$WID" ] || fail "the game window did not appear"
activate

step "the window opens at 1600 x 1258, every game pixel a 2 x 2 square"
wait_until 5 window_is 1600x1258 || fail "the window opened at $(window_size)"
sleep 0.5
shot doubled
expect_doubled doubled
expect_screen title doubled-halved

step "a click on the help button of the doubled toolbar opens help"
point_at 224 26 click 1
sleep 0.5
shot help
"$CONVERT" "$WORK/help.png" -sample 800x629 "$WORK/help-halved.png"
expect_screen help help-halved
xdotool key alt+F4
expect_exit 0
wine_do reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
echo "passed"
