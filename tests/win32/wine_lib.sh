# What the Wine tests that need an X server share, on top of tests/app/e2e_lib.sh: the
# prefix named by the second argument, whose Wine server starts and ends with the test's own X
# server (a Wine server keeps what it learnt of the last X server: its screen size, a display
# mode changed there), and wine_do to run a program in it.
# Usage: source wine_lib.sh "$@" [WIDTHxHEIGHT], from a script called as SCRIPT EXE PREFIX ...
source "$(dirname "${BASH_SOURCE[0]}")/../app/e2e_lib.sh"
PREFIX=$2
WINE_RUN=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-run")
export WINEPREFIX=$(realpath -m "$PREFIX")
wineserver -k 2>/dev/null || true
trap 'stop_all; wineserver -k 2>/dev/null || true' EXIT
wine_do() { "$WINE_RUN" "$PREFIX" "$@"; }
# Wine's first process of a prefix starts the desktop process that every later window goes
# through: it must already see the test's X server.
start_x "${WINE_SCREEN:-1024x768}"
