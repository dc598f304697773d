#!/usr/bin/env bash
# Playing in a real X server: the title before the focus, help, pausing, ticks only with the
# focus, a game with tapped and held arrows and a drop, its cue in the sound output, and muting.
# Usage: e2e_play.sh GAME CUE_SEARCH
source "$(dirname "$0")/e2e_lib.sh"
CUE_SEARCH=$2

start_x
start_game

step "before the game has the focus it shows the title, and no tick runs after it"
sleep 0.5
shot unfocused
[ "$(pixel unfocused 400 14)" = "srgb(192,220,192)" ] || fail "no toolbar strip at the top"
expect_screen title unfocused
frozen unfocused-still 0.6 || fail "ticks ran before the game had the focus"

step "with the focus the title goes on"
activate
shot title
expect_screen title title

step "F1 shows help and any key goes back"
xdotool key F1
sleep 0.4
shot help
expect_screen help help
xdotool key a
sleep 0.4
shot back
expect_screen title back

step "Ctrl+P freezes the picture, and again lets it run"
xdotool key ctrl+p
sleep 0.2
frozen paused 0.6 || fail "the picture changed while paused"
xdotool key ctrl+p
frozen resumed 0.4 && fail "the title stood still after the pause ended"

step "with another program in front no tick runs; back in front the ticks go on"
xmessage -title Elsewhere -geometry 100x60+0+0 elsewhere 2>/dev/null &
STARTED+=("$!")
other=$(timeout 10 xdotool search --sync --name '^Elsewhere$' | head -1)
xdotool windowactivate --sync "$other" 2>/dev/null
sleep 0.3
frozen elsewhere 0.6 || fail "ticks ran while another program had the focus"
activate
frozen focused 0.4 && fail "no ticks after the focus came back"

step "F2 starts a game"
xdotool key F2
sleep 0.6
xdotool key ctrl+p
sleep 0.2
shot spawned
expect_screen play spawned
before=$(well_contents_left spawned)

step "a key pressed and released between two ticks still moves the piece, once"
xdotool key ctrl+p
xdotool key Right
sleep 0.3
xdotool key ctrl+p
sleep 0.2
shot tapped
tapped=$(well_contents_left tapped)
[ "$tapped" -gt "$before" ] || fail "a tap on Right left the piece at x $tapped (from x $before)"
xdotool key ctrl+p
xdotool key Right
sleep 0.3
xdotool key ctrl+p
sleep 0.2
shot tapped_again
[ $(($(well_contents_left tapped_again) - tapped)) -eq $((tapped - before)) ] ||
  fail "a second tap moved the piece from x $tapped to x $(well_contents_left tapped_again)"

step "a held arrow moves the piece to the wall"
xdotool key ctrl+p
xdotool keydown Left
sleep 1.6
xdotool keyup Left
xdotool key ctrl+p
sleep 0.2
shot moved
after=$(well_contents_left moved)
[ "$before" -gt 0 ] && [ "$after" -eq 0 ] || fail "the piece went from x $before to x $after, not to the wall"

step "Space drops the piece to the floor"
xdotool key ctrl+p
tap space
sleep 0.2
xdotool key ctrl+p
sleep 0.2
shot dropped
[[ "$(well_contents dropped)" =~ ^[0-9]+x([0-9]+)\+[0-9]+\+([0-9]+)$ ]] || fail "nothing in the well"
[ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq 550 ] || fail "the piece did not land: $(well_contents dropped)"
xdotool key ctrl+p
sleep 0.6

step "Ctrl+S silences every cue that follows"
xdotool key ctrl+s
muted_at=$(audio_bytes)
xdotool key F2
sleep 1.2
tap space
sleep 1.2
xdotool key alt+F4
expect_exit 0
# The sound file is written through a buffer and the device plays a little ahead.
margin=16384
"$CUE_SEARCH" drop "$AUDIO" 0 $((muted_at + margin)) || fail "the drop cue is not in the sound output"
after_mute=$(($(audio_bytes) - muted_at - margin))
[ "$after_mute" -gt 44100 ] || fail "too little sound output after muting to judge ($after_mute bytes)"
sounding=$(tail -c "$after_mute" "$AUDIO" | tr -d '\000' | wc -c)
[ "$sounding" -eq 0 ] || fail "$sounding bytes of sound after Ctrl+S"
echo "passed"
