#!/usr/bin/env bash
# The drill when the screens are not one fixed screen, under Xvfb and
# openbox:
#   two_monitors       two RandR monitors side by side (a teacher's screen
#                      and a projector): with the main window moved to the
#                      second, the dialog comes up centred on the second
#   monitor_unplugged  the monitor that shows the window goes away: the
#                      window is placed again on the one that is left
#   mode_change        the resolution drops from 1920x1200 to 1024x768 (a
#                      projector plugged in): the window, frame and all, is
#                      placed again inside the smaller screen
#   screens_under_x.sh SREDNEE CASE
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 case=$2
ulimit -c 0
private_home

# Two monitors on one 2304x1024 screen: 1280x1024 on the left, 1024x768 on
# the right. (Set while openbox holds the server: a server with no clients
# left resets, and forgets them.)
two_monitors_side_by_side() {
  start_xvfb 2304x1024x24
  start_openbox
  # The left one takes the place of the output's own monitor.
  xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null
  xrandr --setmonitor right 1024/270x768/203+1280+0 none
  [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "no two monitors: $(xrandr --listmonitors)"
}

# Moves the main window onto the right monitor; waits until it is there.
to_the_right_monitor() {
  xdotool windowmove "$main" 1400 100
  eventually bash -c "[ \$(xwininfo -id $main | awk '/Absolute upper-left X/{print \$4}') -ge 1280 ]" ||
    fail "the main window did not move to the right monitor"
  read -r ox oy _ <<<"$(client_geometry "$main")"
}

two_monitors() {
  two_monitors_side_by_side
  start_drill
  to_the_right_monitor
  bring_up_dialog
  local dx dy dw dh
  read -r dx dy dw dh <<<"$(client_geometry "$dialog")"
  echo "main window at $ox,$oy; dialog at $dx,$dy"
  # Centred on 1024x768+1280+0, as the rule for one screen puts it.
  [ "$dx" -eq $((1280 + (1024 - dw) / 2)) ] && [ "$dy" -eq $(((768 - dh) / 2)) ] ||
    fail "the dialog at $dx,$dy is not centred on the monitor that shows the main window"
  press_ok
  expect_normal_end "two monitors"
  echo "ok: the dialog comes up on the monitor that shows the main window"
}

monitor_unplugged() {
  two_monitors_side_by_side
  start_drill
  to_the_right_monitor
  xrandr --delmonitor right
  eventually frame_inside "$main" 0 0 1280 1024 ||
    fail "the window is not on the monitor left: $(x11_helper outer "$main")"
  echo "ok: the window came back to the monitor left: $(x11_helper outer "$main")"
  expect_normal_end "monitor unplugged"
}

mode_change() {
  start_xvfb 1920x1200x24
  start_openbox
  start_drill
  echo "at 1920x1200: $(x11_helper outer "$main")"
  xrandr --newmode 1024x768 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
  xrandr --addmode screen 1024x768
  xrandr --output screen --mode 1024x768
  eventually frame_inside "$main" 0 0 1024 768 ||
    fail "after the change to 1024x768 the window is at $(x11_helper outer "$main")"
  echo "ok: at 1024x768: $(x11_helper outer "$main")"
  expect_normal_end "mode change"
}

"$case"
echo "passed"
