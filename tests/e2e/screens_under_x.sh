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
#   dialog_up_mode_change
#                      the same with the dialog up: the dialog is placed
#                      again inside the screen too, and «Ok» closes it
#   refit FROM TO [VAR=VALUE...]
#                      the resolution drops from FROM, where the window fits
#                      as drawn, to TO, where it does not, while an answer
#                      is typed: the window is drawn smaller, every control
#                      on the screen, and the answer is checked and the
#                      next task opened by clicks; back at FROM it is drawn
#                      as at the start again
#   screens_under_x.sh SREDNEE CASE [ARGS...]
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

# set_mode WxH: the screen's one output switched to a mode of that size,
# made first where Xvfb has none (Xvfb takes any timings).
set_mode() {
  local w=${1%x*} h=${1#*x}
  if ! xrandr | grep -q "^ *$1 "; then
    xrandr --newmode "$1" 60.00 "$w" $((w + 48)) $((w + 152)) $((w + 304)) "$h" $((h + 3)) $((h + 7)) $((h + 30)) -hsync +vsync
    xrandr --addmode screen "$1"
  fi
  xrandr --output screen --mode "$1"
}

mode_change() {
  start_xvfb 1920x1200x24
  start_openbox
  start_drill
  echo "at 1920x1200: $(x11_helper outer "$main")"
  set_mode 1024x768
  eventually frame_inside "$main" 0 0 1024 768 ||
    fail "after the change to 1024x768 the window is at $(x11_helper outer "$main")"
  echo "ok: at 1024x768: $(x11_helper outer "$main")"
  expect_normal_end "mode change"
}

dialog_up_mode_change() {
  start_xvfb 1920x1200x24
  start_openbox
  start_drill
  bring_up_dialog
  echo "at 1920x1200: the dialog at $(x11_helper outer "$dialog")"
  set_mode 1024x768
  eventually frame_inside "$dialog" 0 0 1024 768 ||
    fail "after the change to 1024x768 the dialog is at $(x11_helper outer "$dialog")"
  eventually frame_inside "$main" 0 0 1024 768 ||
    fail "after the change to 1024x768 the window is at $(x11_helper outer "$main")"
  echo "ok: at 1024x768: the dialog at $(x11_helper outer "$dialog")"
  press_ok
  expect_normal_end "mode change with the dialog up"
}

# client_width_is narrower|as WIDTH: whether the main window's client area
# is narrower than WIDTH or as wide, and lies inside the screen, frame and
# all.
client_width_is() {
  local w
  read -r _ _ w _ <<<"$(client_geometry "$main")"
  case $1 in
    narrower) [ "$w" -lt "$2" ] ;;
    as) [ "$w" -eq "$2" ] ;;
  esac && frame_inside "$main" 0 0 "$screen_w" "$screen_h"
}

# Every control of both screens inside the screen, at drill_scale.
controls_on_screen() {
  local name x y w h
  while read -r name x y w h; do
    inside $((ox + $(at_scale "$x"))) $((oy + $(at_scale "$y"))) "$(at_scale "$w")" "$(at_scale "$h")" \
      0 0 "$screen_w" "$screen_h" || fail "$name is off the ${screen_w}x$screen_h screen (window at $ox,$oy)"
  done <<CONTROLS
«начинаем» 565 544 122 33
«выход»_of_the_title_screen 800 544 122 33
«выход»_of_the_panel $((10 + 816)) $((94 + 525)) 122 33
the_answer_field $((10 + 208)) $((94 + 456)) 81 38
«проверить» $((10 + 392)) $((94 + 461)) 122 33
$(for i in $(seq 10); do echo "task_button_$i $((10 + 140 + (i - 1) * 40)) $((94 + 525)) 35 33"; done)
CONTROLS
}

refit() {
  local from=$1 to=$2 width statement before
  shift 2
  start_xvfb "${from}x24"
  start_openbox
  start_drill "$@"
  read -r _ _ width _ <<<"$(client_geometry "$main")"
  drill_scale=$(LC_ALL=C awk -v w="$width" 'BEGIN { printf "%.4f", w / 980 }')
  echo "at $from: $(x11_helper outer "$main") with its frame"
  # «начинаем», and 3 typed into the answer field.
  click 626 560
  click $((10 + 248)) $((94 + 475))
  xdotool type --delay 50 3
  screen_w=${to%x*} screen_h=${to#*x}
  set_mode "$to"
  eventually client_width_is narrower "$width" ||
    fail "after the change to $to the window is not drawn smaller: $(x11_helper outer "$main") with its frame; $(cat "$e2e_tmp/err")"
  local now
  read -r ox oy now _ <<<"$(client_geometry "$main")"
  drill_scale=$(LC_ALL=C awk -v w="$now" 'BEGIN { printf "%.4f", w / 980 }')
  echo "ok: at $to: $(x11_helper outer "$main") with its frame, drawn at $drill_scale"
  controls_on_screen
  # «проверить» takes the answer typed before: the dialog comes up. Then
  # the task again by «начинаем», task 9 by its button (its statement
  # repainted), the panel closed by its «выход».
  click $((10 + 453)) $((94 + 477))
  dialog=$(wait_window --all --pid "$app_pid" --name '^Form2$')
  viewable "$dialog" || fail "the dialog is not viewable"
  press_ok
  click 626 560
  statement="$(at_scale 925)x$(at_scale 370)+$((ox + $(at_scale 26)))+$((oy + $(at_scale 174)))"
  before=$(region_sum "$statement")
  click $((10 + 140 + 8 * 40 + 17)) $((94 + 541))
  repainted "$statement" "$before" || fail "task 9's button did not open it"
  click $((10 + 816 + 61)) $((94 + 525 + 16))
  echo "ok: at $to a task is answered by clicks"
  # Back where it started: drawn as at the start, and «выход» ends it.
  screen_w=${from%x*} screen_h=${from#*x}
  set_mode "$from"
  eventually client_width_is as "$width" ||
    fail "back at $from the window is not drawn as at the start: $(x11_helper outer "$main") with its frame"
  read -r ox oy _ <<<"$(client_geometry "$main")"
  drill_scale=$(LC_ALL=C awk -v w="$width" 'BEGIN { printf "%.4f", w / 980 }')
  controls_on_screen
  echo "ok: back at $from: $(x11_helper outer "$main") with its frame"
  click 861 560
  wait_ended "$app_pid" || fail "«выход» did not end the program"
  local status=0
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "status $status after «выход» ($(cat "$e2e_tmp/err"))"
}

"$case" "${@:3}"
echo "passed"
