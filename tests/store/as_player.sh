#!/bin/sh
# as_player.sh PROGRAM [ARGS...]: runs a test program as an ordinary user. Permissions do not
# hold back root, and CI runs as root, so there the program runs as nobody, from a copy in a
# folder nobody can reach whatever the checkout's own permissions are.
set -eu
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
program=$1
shift
place=$(mktemp -d "${TMPDIR:-/tmp}/velmira-player.XXXXXX")
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
cp "$program" "$place/"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$place/$(basename "$program")" "$@" || status=$?
exit "$status"
