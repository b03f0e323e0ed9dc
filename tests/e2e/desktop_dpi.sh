#!/usr/bin/env bash
# The drill on a 1366x768 screen under openbox whose desktop (Xft.dpi, set
# with xrdb) or user (QT_FONT_DPI) gives a resolution no screen has: it is
# ignored with one line on stderr, the window is drawn at scale 1 (980x680)
# centred on the screen, and Escape ends the drill with status 0.
#   desktop_dpi.sh SREDNEE XFT_DPI [VAR=VALUE...]
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 dpi=$2
shift 2
case="Xft.dpi $dpi${*:+ $*}"
private_home
start_xvfb 1366x768x24
start_openbox
# Loaded while openbox holds the server, as a desktop's session does.
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -load -
start_drill "$@"
read -r x y w h <<<"$(client_geometry "$main")"
echo "$case: window ${w}x$h at $x,$y"
[ "${w}x$h" = 980x680 ] || fail "$case: the window is ${w}x$h, not 980x680 ($(cat "$e2e_tmp/err"))"
frame_inside "$main" 0 0 1366 768 || fail "$case: the window leaves the screen"
expect_normal_end "$case"
said=$(grep -c 'is no screen.s resolution' "$e2e_tmp/err" || true)
[ "$said" = 1 ] || fail "$case: the setting was told $said times, not once: $(cat "$e2e_tmp/err")"
grep -v 'is no screen.s resolution' "$e2e_tmp/err" | grep . && fail "$case: more than one line on stderr"
echo passed
