#!/usr/bin/env bash
# The drill's windows stay in reach under one of the window managers of
# school machines, under Xvfb:
#   netbook          on 1024 x 600 the window is drawn smaller, frame and
#                    title bar on the screen
#   main_unmapped    another program unmaps the main window: it is shown
#                    again, and Escape ends the drill as usual
#   dialog_unmapped  the same for the dialog while it is up: it comes back,
#                    "Ok" closes it, and the main window works again
#   title            in a C locale WM_NAME, the title old window managers
#                    read, is typed as what its bytes are
#   dialog_on_top    another always-on-top window does not cover the dialog
#   second_start     a second start ends at once, quietly, and brings the
#                    running drill back from minimised
#   reach_under_x.sh SREDNEE WM CASE
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 wm=$2 case=$3
ulimit -c 0
private_home

netbook() {
  start_xvfb 1024x600x24
  start_wm "$wm"
  start_drill
  local x y w h
  read -r x y w h <<<"$(x11_helper outer "$main")"
  read -r _ _ cw ch <<<"$(client_geometry "$main")"
  echo "$wm, 1024x600: window ${cw}x$ch, with its frame ${w}x$h at $x,$y"
  [ "$cw" -lt 980 ] && [ "$ch" -lt 680 ] || fail "the window is ${cw}x$ch, not drawn smaller"
  # Drawn at one scale: the sides keep their proportion.
  [ $((cw * 680 / 980 - ch)) -ge -1 ] && [ $((cw * 680 / 980 - ch)) -le 1 ] ||
    fail "the window ${cw}x$ch is not 980x680 at one scale"
  inside "$x" "$y" "$w" "$h" 0 0 1024 600 || fail "the window with its frame leaves the screen"
  expect_normal_end "netbook"
}

main_unmapped() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  xdotool windowunmap "$main"
  viewable "$main" || fail "the main window unmapped by another program is not shown again"
  alive "$app_pid" || fail "the drill ended"
  expect_normal_end "main window unmapped"
  [ ! -s "$e2e_tmp/err" ] || fail "the drill printed: $(cat "$e2e_tmp/err")"
  echo "ok: $wm: the main window unmapped by another program is shown again"
}

dialog_unmapped() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  bring_up_dialog
  xdotool windowunmap "$dialog"
  viewable "$dialog" || fail "the dialog unmapped by another program is not shown again"
  press_ok
  expect_normal_end "dialog unmapped"
  echo "ok: $wm: the dialog unmapped by another program is shown again, and Ok closes it"
}

title() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill LC_ALL=C
  local name
  name=$(LC_ALL=C.UTF-8 xprop -id "$main" WM_NAME)
  echo "$wm, LC_ALL=C: $name"
  grep -qE '^WM_NAME\((UTF8_STRING|COMPOUND_TEXT)\) = "Коллекция программ к уроку"$' <<<"$name" ||
    fail "WM_NAME does not say what its bytes are: $name"
  expect_normal_end "title"
}

dialog_on_top() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  # Clear of the places clicked and of the dialog's.
  xmessage -title keyboard -geometry 140x100+0+0 "always on top" 2>/dev/null &
  e2e_pids+=("$!")
  local other
  other=$(wait_window --name '^keyboard$')
  x11_helper above "$other"
  eventually on_top "$other" || fail "the other window is not on top"
  bring_up_dialog
  eventually x11_helper lies-above "$dialog" "$other" ||
    fail "an always-on-top window lies above the dialog"
  press_ok
  eventually on_top "$main" || fail "the main window is not on top after the dialog"
  expect_normal_end "dialog on top"
  echo "ok: $wm: the dialog lies above another always-on-top window"
}

second_start() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  xdotool windowminimize "$main"
  eventually bash -c "! xwininfo -id $main | grep -q 'Map State: IsViewable'" || fail "not minimised"
  local status=0
  timeout 60 "$srednee" 2>"$e2e_tmp/err2" || status=$?
  [ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$e2e_tmp/err2")"
  [ ! -s "$e2e_tmp/err2" ] || fail "the second start printed: $(cat "$e2e_tmp/err2")"
  viewable "$main" || fail "the running drill did not come back"
  [ "$(xdotool search --name '^Коллекция программ к уроку$' | wc -l)" -eq 1 ] ||
    fail "a second drill window is there"
  expect_normal_end "second start"
  echo "ok: $wm: a second start brings the running drill to the front and ends"
}

"$case"
echo "passed"
