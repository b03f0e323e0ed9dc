#!/usr/bin/env bash
# The drill on a Wayland desktop: a headless weston of its own, with
# XWayland, and Qt's wayland platform installed.
# - With an X display there as well (as GNOME's Wayland session has it), the
#   drill must run on X11 through XWayland, where a desktop's X11 window
#   manager can keep its window on top and centre it (weston's does neither):
#   its window appears on the XWayland display, and Escape ends it with
#   status 0. With QT_QPA_PLATFORM=wayland it runs on Wayland all the same.
# - With only the Wayland socket, it runs on Qt's wayland platform, played
#   over AT-SPI (the compositor has no seat to type or click with) up to the
#   title screen's «выход», which ends it with status 0.
# - The same with a keyboard: a weston with a seat, its output a window on
#   an Xvfb of the test's own (weston's X11 backend, the only one that takes
#   key presses from a script); Enter starts the drill and answers the
#   dialog, Escape on the main window ends it with status 0.
# - The same again with Qt's Wayland threads waking late, as on a machine
#   whose cores are all busy (LATE_WAKEUP, a library preloaded into the
#   drill): Escape must still end it, its teardown never hanging.
# None prints anything: not even what Qt said about X11 in the last three.
#   drill_under_weston.sh SREDNEE LATE_WAKEUP
source "$(dirname "$0")/../../testkit/xsession.sh"
source "$(dirname "$0")/wayland_session.sh"

srednee=$(realpath "$1")
late_wakeup=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Nothing of the caller's own desktop session.
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
  QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
private_home
# Under AddressSanitizer: the leaks Qt's wayland platform leaves at the end
# are told by tests/lsan.supp through the Qt library on their stacks, which
# the fast unwinder does not reach.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
start_weston

# --- the desktop with XWayland ----------------------------------------------
DISPLAY=$xwayland_display WAYLAND_DISPLAY=$wayland_socket XDG_SESSION_TYPE=wayland \
  "$srednee" 2>"$e2e_tmp/xwayland.err" &
app_pid=$!
e2e_pids+=("$app_pid")
export DISPLAY=$xwayland_display  # for xdotool and xwininfo
main=$(wait_window --pid "$app_pid")
viewable "$main" ||
  fail "the window on XWayland is not viewable"
xprop -id "$main" _NET_WM_NAME | grep -q '"Коллекция программ к уроку"' ||
  fail "the window on XWayland is not the drill's: $(xprop -id "$main" _NET_WM_NAME)"
# Without a seat weston's X window manager gives no window the focus, and
# takes it back from any that takes it: the key goes to the window itself.
app_log=$e2e_tmp/xwayland.err expect_normal_end "the drill on XWayland" --window
[ ! -s "$e2e_tmp/xwayland.err" ] || fail "the drill on XWayland printed: $(cat "$e2e_tmp/xwayland.err")"
echo "ok: with DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland the drill runs on XWayland"

# The user's platform stands, X display or not: QT_QPA_PLATFORM=wayland
# gives Qt's wayland platform alone, and no window on XWayland.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$wayland_socket XDG_SESSION_TYPE=wayland \
  "$srednee" 2>"$e2e_tmp/chosen.err" &
app_pid=$!
e2e_pids+=("$app_pid")
eventually grep -q libQt6WaylandClient "/proc/$app_pid/maps" ||
  fail "with QT_QPA_PLATFORM=wayland the drill is not on Wayland: $(cat "$e2e_tmp/chosen.err")"
# The sentinel: Qt loads its Wayland shell integration when it makes the
# drill's window, long after it has chosen its platform for good.
eventually grep -q /wayland-shell-integration/ "/proc/$app_pid/maps" ||
  fail "with QT_QPA_PLATFORM=wayland the drill made no window on Wayland"
grep -q libQt6XcbQpa "/proc/$app_pid/maps" && fail "with QT_QPA_PLATFORM=wayland the drill tried X11"
xdotool search --pid "$app_pid" >/dev/null 2>&1 && fail "with QT_QPA_PLATFORM=wayland a window is on XWayland"
# No seat to press Escape with: it is ended from outside.
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ ! -s "$e2e_tmp/chosen.err" ] || fail "with QT_QPA_PLATFORM=wayland the drill printed: $(cat "$e2e_tmp/chosen.err")"
echo "ok: QT_QPA_PLATFORM=wayland stands, with an X display there"
unset DISPLAY

# --- Wayland alone ------------------------------------------------------------
# tests/atspi/run.sh, inside a D-Bus session of this test's own, starts the
# accessibility bus, PROGRAM (the drill) and drill_on_wayland.py, and checks
# that the drill ends by itself with status 0; its files go to
# $e2e_tmp/NAME, the drill's output to srednee.log there, which must stay
# empty. The environment is the caller's.
#   play_on_wayland NAME HOW PROGRAM    (HOW completes "the drill on Wayland")
play_on_wayland() {
  local name=$1 how=$2 program=$3 status=0
  mkdir -p "$e2e_tmp/$name"
  dbus-run-session -- bash "$here/../atspi/run.sh" --in-session "$program" \
    "$here/drill_on_wayland.py" "$e2e_tmp/$name" 2>"$e2e_tmp/session-$name.log" || status=$?
  # The bus daemons' and the registry's own lines are noise here.
  grep -v -e 'Failed to set fd limit' -e '^dbus-daemon' -e '^SpiRegistry daemon is running' \
    "$e2e_tmp/session-$name.log" >&2 || true
  [ "$status" -eq 0 ] || fail "the drill on Wayland $how (status $status)"
  [ ! -s "$e2e_tmp/$name/srednee.log" ] ||
    fail "the drill on Wayland $how printed: $(cat "$e2e_tmp/$name/srednee.log")"
}
WAYLAND_DISPLAY=$wayland_socket play_on_wayland atspi alone "$srednee"
echo "ok: with WAYLAND_DISPLAY alone the drill runs on Wayland and ends with status 0"

# --- Wayland alone, with a keyboard -------------------------------------------
start_xvfb 1280x1024x24
start_weston_on_x
keys_display=$DISPLAY
unset DISPLAY  # the drill is to find no X display
KEYS_DISPLAY=$keys_display WAYLAND_DISPLAY=$wayland_socket \
  play_on_wayland keys "with a keyboard" "$srednee"
echo "ok: on Wayland with a keyboard, Enter answers the dialog and Escape ends the drill"

# --- the same, with Qt's Wayland threads waking late ---------------------------
# The drill is started through a script that puts the library in and keeps
# its process id. Built with AddressSanitizer, the drill would refuse a
# library loaded ahead of the sanitizer's.
late="$e2e_tmp/late-srednee"
printf '#!/bin/sh\nLD_PRELOAD=%q ASAN_OPTIONS=%q exec %q "$@"\n' "$late_wakeup" \
  "${ASAN_OPTIONS:+$ASAN_OPTIONS:verify_asan_link_order=0}" "$srednee" >"$late"
chmod +x "$late"
KEYS_DISPLAY=$keys_display WAYLAND_DISPLAY=$wayland_socket \
  play_on_wayland late "with its threads waking late" "$late"
echo "ok: with Qt's Wayland threads waking late, Escape still ends the drill"
echo "passed"
