#!/usr/bin/env bash
# Hostile surroundings, in a real X server: each case starts the game in them, checks what the
# player sees, closes it, and checks what it said on stderr and what is on disk afterwards.
# The game never crashes or hangs, keeps a stored best score, and says in one line what it
# could not do. (No display at all: e2e_no_display.sh; a gamepad unplugged mid-game:
# the platform tests.)
# Usage: e2e_hostile.sh GAME CUE_SEARCH URL
source "$(dirname "$0")/e2e_lib.sh"

FOLDER=$(dirname "$SETTINGS")
KEY='[HKEY_CURRENT_USER\Software\Korvan-Games\Velmira]'

# settings_file LINE...: a settings.reg holding these values.
settings_file() {
  mkdir -p "$FOLDER"
  { printf 'REGEDIT4\n\n%s\n' "$KEY"; printf '%s\n' "$@"; } >"$SETTINGS"
}
stored() { grep -i "^\"$1\"=" "$SETTINGS" | cut -d= -f2; }
said_nothing() { [ ! -s "$WORK/game.err" ] || fail "the game said: $(cat "$WORK/game.err")"; }
# said_one_line PATTERN: exactly one line on stderr, matching the extended regular expression.
said_one_line() {
  [ "$(wc -l <"$WORK/game.err")" -eq 1 ] || fail "not one line on stderr"
  grep -Eq "$1" "$WORK/game.err" || fail "stderr does not say /$1/"
  sed 's/^/   stderr: /' "$WORK/game.err"
}

# case_start NAME: a fresh settings folder and stderr for the next case.
case_start() {
  step "$1"
  GAME_PID=
  chmod -R u+w "$WORK/data" 2>/dev/null || true
  rm -rf "$WORK/data"
  : >"$WORK/game.err"
}

# plays NAME [START_ARGS...]: the game starts, shows the title once in front, and closes.
plays() {
  local name=$1
  shift
  start_game "$@"
  activate
  shot "$name"
  expect_screen title "$name"
  xdotool key alt+F4
  expect_exit 0
}

start_x

case_start "no sound device: plays silently"
settings_file '"HiScore"=dword:0000002a'
plays no-sound SDL_AUDIODRIVER=no-such-driver
said_one_line '^velmira: no sound: .'
[ "$(stored HiScore)" = dword:0000002a ] || fail "the best score became $(stored HiScore)"
[ "$(stored Sound)" = dword:00000001 ] || fail "the sound switch was not kept"

case_start "no joystick: nothing to say"
plays no-joystick SDL_AUDIODRIVER=dummy
said_nothing
[ "$(stored HiScore)" = dword:00000000 ] || fail "no best score written on the first start"

case_start "read-only settings folder: plays, keeps the file as it was"
settings_file '"HiScore"=dword:0000002a'
cp "$SETTINGS" "$WORK/before.reg"
player=()
if [ "$(id -u)" -eq 0 ]; then
  # The superuser writes anywhere; the player is somebody else.
  chmod 755 "$WORK"
  chown -R nobody:nogroup "$WORK/data"
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 444 "$SETTINGS"
chmod 555 "$FOLDER"
plays read-only SDL_AUDIODRIVER=dummy "${player[@]}"
said_one_line "^velmira: settings: .*not writable"
cmp -s "$SETTINGS" "$WORK/before.reg" || fail "the read-only settings file changed"
[ "$(ls -A "$FOLDER")" = settings.reg ] || fail "files appeared in the read-only folder"

case_start "a line the game cannot read: kept as written, the best score read"
settings_file '# my best so far' '"HiScore"=dword:00000063'
cp "$SETTINGS" "$WORK/before.reg"
plays unreadable-line SDL_AUDIODRIVER=dummy
said_one_line '^velmira: settings: .*settings\.reg: line 4: .*; kept as written'
head -n 5 "$SETTINGS" | cmp -s - "$WORK/before.reg" || fail "the file's lines were changed"
[ "$(stored HiScore)" = dword:00000063 ] || fail "the best score became $(stored HiScore)"
[ ! -e "$FOLDER/settings.reg.bad" ] || fail "the file was moved aside"

case_start "read-only data folder: says which folder and why"
mkdir -p "$WORK/data"
player=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$WORK"
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 555 "$WORK/data"
plays read-only-data SDL_AUDIODRIVER=dummy "${player[@]}"
said_one_line "^velmira: settings: .*folder $WORK/data/Korvan-Games cannot be created \(Permission denied\)"
[ -z "$(ls -A "$WORK/data")" ] || fail "something was written in the read-only folder"

case_start "settings.reg is a folder: plays, leaves it alone"
mkdir -p "$SETTINGS"
plays folder SDL_AUDIODRIVER=dummy
said_one_line '^velmira: settings: .*settings\.reg: is not a regular file'
[ -d "$SETTINGS" ] || fail "the folder in the file's place is gone"

case_start "an empty settings.reg: set aside, fresh settings"
mkdir -p "$FOLDER"
: >"$SETTINGS"
plays empty SDL_AUDIODRIVER=dummy
said_one_line 'cannot be parsed.*moved to .*settings\.reg\.bad'
[ -f "$FOLDER/settings.reg.bad" ] && [ ! -s "$FOLDER/settings.reg.bad" ] || fail "no empty settings.reg.bad"
[ "$(stored HiScore)" = dword:00000000 ] || fail "no fresh settings"

case_start "10 MiB of random bytes: set aside whole, fresh settings"
mkdir -p "$FOLDER"
head -c 10485760 /dev/urandom >"$SETTINGS"
cp "$SETTINGS" "$WORK/random.reg"
plays random SDL_AUDIODRIVER=dummy
said_one_line 'cannot be parsed.*moved to .*settings\.reg\.bad'
cmp -s "$FOLDER/settings.reg.bad" "$WORK/random.reg" || fail "the random file was not kept aside"
[ "$(stored HiScore)" = dword:00000000 ] || fail "no fresh settings"

case_start "a negative best score: read as it is; closing stores the 0 that beats it"
settings_file '"HiScore"=dword:ffffffd6'
plays negative SDL_AUDIODRIVER=dummy
said_nothing
[ "$(stored HiScore)" = dword:00000000 ] || fail "HiScore is $(stored HiScore)"

case_start "a window place far off every screen: opens on the nearest display"
settings_file '"WinLeft"=dword:00001388' '"WinTop"=dword:fffff060'
start_game SDL_AUDIODRIVER=dummy
sleep 0.5
# The display is 1024 x 768: as far right and up as the 800-wide window stays whole.
[ "$(outer_position)" = "224 0" ] || fail "the window opened at $(outer_position)"
activate
xdotool key alt+F4
expect_exit 0
said_nothing
[ "$(stored WinLeft)" = dword:000000e0 ] && [ "$(stored WinTop)" = dword:00000000 ] ||
  fail "stored place $(stored WinLeft) $(stored WinTop)"

case_start "HOME unset: plays, keeps nothing, says so"
mkdir -p "$WORK/cwd"
cd "$WORK/cwd"
plays no-home SDL_AUDIODRIVER=dummy env -u HOME -u XDG_DATA_HOME
cd - >/dev/null
said_one_line '^velmira: settings: .*no folder is known'
[ -z "$(find "$WORK/cwd" "$WORK/data" "$WORK/home" -mindepth 1)" ] || fail "settings were written somewhere"
echo passed
