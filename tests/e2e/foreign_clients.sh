#!/usr/bin/env bash
# What other X clients do to the drill's windows under Xvfb and openbox:
# destroying the dialog's or the main window's X window (xdotool windowclose)
# ends the program with one line on stderr and status 1, never a hang; a new
# window manager taking over, while the dialog is up or not, leaves the main
# window above ordinary windows whenever no dialog is up.
#   foreign_clients.sh SREDNEE [CASE...]   (cases: dialog_destroyed
#   main_destroyed_under_dialog main_destroyed wm_replaced_under_dialog
#   wm_restarted wm_absent_at_dialog; all by default)
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/drill_helpers.sh"

srednee=$1
shift
cases=("$@")
ulimit -c 0

start_xvfb 1280x1024x24
start_openbox
private_home

# Starts the drill; sets app_pid and main (its window id) and the client
# area's origin ox, oy.
start_drill() {
  "$srednee" 2>"$e2e_tmp/err" &
  app_pid=$!
  e2e_pids+=("$app_pid")
  main=$(wait_window --all --pid "$app_pid" --name '^Коллекция программ к уроку$')
  viewable "$main" || fail "no main window"
  wait_painted "$main" 4 4
  read -r ox oy _ <<<"$(client_geometry "$main")"
}

# The program ends by itself within ten seconds, with status 1 and one line
# on stderr that starts with "srednee:".
expect_end_with_one_line() {
  local what=$1
  if ! wait_ended "$app_pid"; then
    kill -9 "$app_pid"
    fail "$what: the program still runs 10 s later ($(cat "$e2e_tmp/err"))"
  fi
  local status=0
  wait "$app_pid" || status=$?
  grep -v XDG_RUNTIME_DIR "$e2e_tmp/err" >"$e2e_tmp/err2" || true
  [ "$status" -eq 1 ] || fail "$what: status $status, expected 1 ($(cat "$e2e_tmp/err2"))"
  [ "$(wc -l <"$e2e_tmp/err2")" -eq 1 ] || fail "$what: expected one line, got: $(cat "$e2e_tmp/err2")"
  grep -q '^srednee: ' "$e2e_tmp/err2" || fail "$what: unexpected message: $(cat "$e2e_tmp/err2")"
  echo "ok: $what: $(cat "$e2e_tmp/err2")"
}

dialog_destroyed() {
  start_drill
  bring_up_dialog
  xdotool windowclose "$dialog"
  expect_end_with_one_line "the dialog's window destroyed"
}

main_destroyed_under_dialog() {
  start_drill
  bring_up_dialog
  xdotool windowclose "$main"
  expect_end_with_one_line "the main window destroyed under the dialog"
}

main_destroyed() {
  start_drill
  xdotool windowclose "$main"
  expect_end_with_one_line "the main window destroyed"
}

# Ends the window manager that runs (wm_pid, a child of this script).
end_window_manager() {
  kill "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
}

# An ordinary window, activated and raised, stays below the main window.
above_an_ordinary_window() {
  xmessage -title other -geometry 400x300+100+100 "an ordinary window" 2>/dev/null &
  local other_pid=$!
  e2e_pids+=("$other_pid")
  local other
  other=$(wait_window --name "^other$")
  xdotool windowactivate --sync "$other" windowraise "$other"
  # The sentinel: a resize asked of the window manager after the raise,
  # which it handles in order, so that the raise has been dealt with.
  xdotool windowsize "$other" 401 300
  eventually bash -c "xwininfo -id $other | grep -q '^  Width: 401$'" ||
    fail "$1: the window manager did not resize the ordinary window"
  lies_above "$main" "$other" "$1" || fail "$1: an ordinary window lies above the main window"
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null || true
}

# The dialog lies in front of the main window.
dialog_in_front() {
  lies_above "$dialog" "$main" "$1" || fail "$1: the dialog lies behind the main window"
}

# A new window manager replaces the old one while the dialog is up: the main
# window is not above meanwhile, and on top again once "Ok" closes the dialog.
wm_replaced_under_dialog() {
  start_drill
  bring_up_dialog
  start_openbox --replace
  wait_managed "$main"
  wait_managed "$dialog"
  on_top "$main" && fail "the main window is above the dialog after the new window manager came"
  dialog_in_front "window manager replaced under the dialog"
  press_ok
  eventually on_top "$main" || fail "the main window is not on top after the dialog (window manager replaced under it)"
  echo "ok: on top after a window manager replaced under the dialog"
  expect_normal_end "window manager replaced under the dialog" --activate
}

# openbox ended and started again, with no dialog up and then under the
# dialog.
wm_restarted() {
  start_drill
  end_window_manager
  start_openbox
  wait_managed "$main"
  eventually on_top "$main" || fail "the main window is not on top after openbox was restarted"
  above_an_ordinary_window "after openbox was restarted"
  echo "ok: on top after openbox was restarted"
  bring_up_dialog
  end_window_manager
  start_openbox
  wait_managed "$main"
  wait_managed "$dialog"
  on_top "$main" && fail "the main window is above the dialog after openbox was restarted under it"
  dialog_in_front "openbox restarted under the dialog"
  press_ok
  eventually on_top "$main" || fail "the main window is not on top after the dialog (openbox restarted under it)"
  echo "ok: on top after openbox was restarted under the dialog"
  expect_normal_end "openbox restarted" --activate
}

# No window manager runs while the dialog comes up or goes: the state asked
# for meanwhile reaches nobody, and the next window manager must still find
# the main window as it should be.
wm_absent_at_dialog() {
  start_drill
  end_window_manager
  bring_up_dialog
  start_openbox
  wait_managed "$main"
  wait_managed "$dialog"
  on_top "$main" && fail "the main window is above the dialog (dialog shown while no window manager ran)"
  dialog_in_front "dialog shown while no window manager ran"
  end_window_manager
  press_ok
  start_openbox
  wait_managed "$main"
  eventually on_top "$main" || fail "the main window is not on top (dialog closed while no window manager ran)"
  above_an_ordinary_window "after a dialog closed while no window manager ran"
  echo "ok: on top after a dialog shown and closed while no window manager ran"
  expect_normal_end "no window manager at the dialog" --activate
}

[ ${#cases[@]} -gt 0 ] || cases=(dialog_destroyed main_destroyed_under_dialog main_destroyed
  wm_replaced_under_dialog wm_restarted wm_absent_at_dialog)
for c in "${cases[@]}"; do "$c"; done
echo "passed"
