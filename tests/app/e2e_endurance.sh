#!/usr/bin/env bash
# Ten minutes in a real X server: the title and help, then round and round a game with keys
# held and pieces dropped, help over it, a pause, and a trip to full screen and back (50 in
# all). Resident memory must
# stay within 1 MiB of what it was after the first minute, nothing may appear on stderr, and
# the window must end where it started. Not part of `make test`: `make endurance`.
# Usage: e2e_endurance.sh GAME CUE_SEARCH URL   (ENDURANCE_SECONDS, default 600)
source "$(dirname "$0")/e2e_lib.sh"
SECONDS_WANTED=${ENDURANCE_SECONDS:-600}
TRIPS_WANTED=50
GROWTH_LIMIT_KIB=1024

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }

start_x
start_game SDL_AUDIODRIVER=dummy # plays every cue, says nothing
activate
place=$(outer_position)
trips=0
baseline=
highest=0
SECONDS=0

play_a_little() {
  xdotool key F2
  sleep 0.6
  tap Left 0.3
  tap Up
  tap Right 0.3
  tap space
  sleep 0.4
  tap Down
  tap space
}

round_trip() {
  xdotool key alt+Return
  wait_until 5 window_is 1024x768 || fail "no full screen on trip $((trips + 1))"
  sleep 0.3
  xdotool key alt+Return
  wait_until 5 window_is 800x629 || fail "no window after trip $((trips + 1))"
  trips=$((trips + 1))
  sleep 0.3
}

sleep 2 # the title
xdotool key F1
sleep 1
xdotool key a
sleep 1
while ((SECONDS < SECONDS_WANTED)); do
  game_ended && fail "the game ended after $SECONDS s"
  play_a_little
  xdotool key F1
  sleep 0.5
  xdotool key F1
  xdotool key ctrl+p
  sleep 0.5
  xdotool key ctrl+p
  # The trips spread over the whole run.
  if ((trips < TRIPS_WANTED && trips * SECONDS_WANTED <= SECONDS * TRIPS_WANTED)); then round_trip; fi
  rss=$(rss_kib)
  if [ -z "$baseline" ] && ((SECONDS >= 60)); then baseline=$rss; fi
  if [ -n "$baseline" ] && ((rss > highest)); then highest=$rss; fi
done
while ((trips < TRIPS_WANTED)); do round_trip; done

step "after $SECONDS s and $trips trips: resident $baseline KiB at one minute, at most $highest KiB after"
[ -n "$baseline" ] || fail "the run was shorter than a minute"
((highest - baseline <= GROWTH_LIMIT_KIB)) || fail "resident memory grew by $((highest - baseline)) KiB"
[ "$(outer_position)" = "$place" ] || fail "the window moved from $place to $(outer_position)"
[ ! -s "$WORK/game.err" ] || fail "the game said something on stderr"
activate
xdotool key alt+F4
expect_exit 0
echo passed
