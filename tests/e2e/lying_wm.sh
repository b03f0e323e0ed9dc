#!/usr/bin/env bash
# The drill under a window manager that lies (x11_helper.py lying-wm), on
# Xvfb: whatever it says of the frame and the work area, the window lands
# inside the screen.
#   frames_5000         every side of the frame 5000 pixels, at Xft.dpi 120
#                       on 1366x768 (where the frame is asked for)
#   frame_top_overflow  a top of 0x7fffffff, likewise
#   workarea_strip      a work area of a 24-pixel strip along the bottom
#   workarea_half       a work area of the screen's right half
#   workarea_zero, workarea_dot, workarea_off
#                       a work area of 0 x 0, of 1 x 1, and one beside the
#                       screen, on 1366x768: not believed, the window is
#                       drawn at scale 1 and placed on the screen as a whole
#   lying_wm.sh SREDNEE CASE
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 case=$2
ulimit -c 0
private_home

# lying_wm SCREEN EXTENTS [WORKAREA]: Xvfb and the lying window manager.
lying_wm() {
  start_xvfb "$1x24"
  local fifo="$e2e_tmp/wm.out"
  mkfifo "$fifo"
  x11_helper lying-wm "${@:2}" >"$fifo" 2>"$e2e_tmp/wm.log" &
  e2e_pids+=("$!")
  local line
  read -r -t 20 line <"$fifo" || true
  [ "$line" = ready ] || fail "the lying window manager did not start: $(cat "$e2e_tmp/wm.log")"
  exec 4<"$fifo"  # kept open, so that it never writes into nothing
}

# The client area lies inside LEFT TOP RIGHT BOTTOM.
expect_inside() {
  local x y w h
  read -r x y w h <<<"$(client_geometry "$main")"
  echo "$case: window ${w}x$h at $x,$y"
  inside "$x" "$y" "$w" "$h" "$@" || fail "$case: the window ${w}x$h at $x,$y leaves $*"
}

frames_5000() {
  lying_wm 1366x768 5000,5000,5000,5000
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t120\n')"
  start_drill
  expect_inside 0 0 1366 768
  expect_normal_end "$case"
}

frame_top_overflow() {
  lying_wm 1366x768 1,1,2147483647,1
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t120\n')"
  start_drill
  expect_inside 0 0 1366 768
  expect_normal_end "$case"
}

workarea_strip() {
  lying_wm 1280x1024 0,0,0,0 0,1000,1280,24
  start_drill
  expect_inside 0 0 1280 1024
  expect_normal_end "$case"
}

workarea_half() {
  lying_wm 1280x1024 0,0,0,0 640,0,640,1024
  start_drill
  # Too narrow for the window: as close to it as the screen allows.
  expect_inside 0 0 1280 1024
  local x
  read -r x _ <<<"$(client_geometry "$main")"
  [ "$x" -ge 290 ] || fail "$case: the window at x $x is not as near the work area as it goes"
  expect_normal_end "$case"
}

# bogus_workarea X,Y,WIDTH,HEIGHT: on a 1366x768 screen, where the window
# fits at scale 1 (980x680), the work area is no reason to draw it smaller.
bogus_workarea() {
  lying_wm 1366x768 0,0,0,0 "$1"
  start_drill
  local x y w h
  read -r x y w h <<<"$(client_geometry "$main")"
  echo "$case: window ${w}x$h at $x,$y"
  [ "${w}x$h" = 980x680 ] || fail "$case: the window is ${w}x$h, not 980x680 at scale 1 ($(cat "$e2e_tmp/err"))"
  grep -q 'does not fit' "$e2e_tmp/err" && fail "$case: $(cat "$e2e_tmp/err")"
  # Centred on the screen.
  [ "$x" = 193 ] && [ "$y" = 44 ] || fail "$case: the window at $x,$y is not centred on the screen"
  expect_normal_end "$case"
}
workarea_zero() { bogus_workarea 0,0,0,0; }
workarea_dot() { bogus_workarea 0,0,1,1; }
workarea_off() { bogus_workarea 5000,5000,1366,768; }

"$case"
echo "passed"
