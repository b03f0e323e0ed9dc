#!/usr/bin/env bash
# The keyboard reaches the drill after one window manager takes over from
# another, under Xvfb: openbox and icewm replace the one that runs
# (--replace); jwm, which cannot, starts once the one before has ended.
# Each hand-over leaves the focus with nobody for a moment. With the dialog
# up, Tab keeps the focus on «Ok» and Space closes the dialog; then Return
# on the covered «начинаем» reopens the task. After a second hand-over,
# back to the first window manager with the dialog hidden, Return still
# reopens it, and a dialog shown then closes with Return.
#   wm_changes.sh SREDNEE FROM TO   (openbox, icewm or jwm each)
# Three window managers started, two hand-overs: on a busy machine each
# takes a while.
e2e_window_wait=300
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 from=$2 to=$3
ulimit -c 0
private_home
start_xvfb 1280x1024x24

# Hands the screen over to window manager NAME: with --replace where it
# takes that, else once the running one (wm_pid) has ended; waits until
# NAME has claimed the screen and the one before has gone.
change_wm() {
  local name=$1 before old=${wm_pid:-} replace=(--replace)
  case $name in
    openbox) replace=(--sm-disable --replace) ;;
    icewm) ;;
    jwm) replace=() ;;
    *) fail "unknown window manager $name" ;;
  esac
  if [ ${#replace[@]} -eq 0 ] && [ -n "$old" ]; then
    kill "$old"
    wait "$old" 2>/dev/null || true
    forget_pid "$old"
    old=
    # The server lets the screen go once it has closed the connection of
    # the one that ended; a window manager coming before finds it taken.
    for _ in $(seq "$e2e_window_wait"); do
      x11_helper managed || break
      sleep 0.1
    done
  fi
  # Read once the one that ended is gone: the next one may get the same
  # client's ids, its check window the same id.
  before=$(wm_check_window) || true
  "$name" "${replace[@]}" >"$e2e_tmp/$name.log" 2>&1 &
  wm_pid=$!
  e2e_pids+=("$wm_pid")
  local now
  for _ in $(seq "$e2e_window_wait"); do
    now=$(wm_check_window) || true
    if [ -n "$now" ] && [ "$now" != "$before" ] && { [ -z "$old" ] || ! process_alive "$old"; }; then
      [ -z "$old" ] || { wait "$old" 2>/dev/null || true; forget_pid "$old"; }
      return 0
    fi
    process_alive "$wm_pid" || break
    sleep 0.1
  done
  fail "$name did not take over: $(cat "$e2e_tmp/$name.log")"
}

# Whether window $1 has the X input focus, where the keys go.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Waits until window $1 has the keyboard: the keys pressed next go to it.
expect_keyboard() {
  eventually focused "$1" ||
    fail "$2: the keyboard does not come back to the drill (the focus is on $(xdotool getwindowfocus 2>&1))"
}

# Return on the covered «начинаем» reopens the task: the attempt counter
# (taskPanel 10,94 + 125,12) changes.
return_reopens_task() {
  local counter before
  counter="47x32+$((ox + 10 + 125))+$((oy + 94 + 12))"
  before=$(region_sum "$counter")
  xdotool key Return
  repainted "$counter" "$before" || fail "$1: Return did not reopen the task"
}

dialog_gone() { ! xdotool search --onlyvisible --name '^Form2$' >/dev/null; }

case $from in openbox) start_openbox ;; *) start_wm "$from"; wm_pid=${e2e_pids[-1]} ;; esac
start_drill
bring_up_dialog

change_wm "$to"
# jwm frames no borderless window: only the main window's frame is waited for.
wait_managed "$main"
expect_keyboard "$dialog" "$from to $to under the dialog"
xdotool key Tab
xdotool key space
eventually dialog_gone || fail "$from to $to under the dialog: Tab and Space did not close it"
expect_keyboard "$main" "$from to $to, after the dialog"
return_reopens_task "$from to $to, after the dialog"
echo "ok: $from to $to under the dialog: Tab and Space close it, Return reopens the task"

change_wm "$from"
wait_managed "$main"
expect_keyboard "$main" "$to back to $from, the dialog hidden"
return_reopens_task "$to back to $from, the dialog hidden"
bring_up_dialog
expect_keyboard "$dialog" "the dialog under $from again"
xdotool key Return
eventually dialog_gone || fail "the dialog under $from again: Return did not close it"
echo "ok: $to back to $from, the dialog hidden: Return reopens the task, and closes a dialog shown then"
expect_normal_end "$from and $to"
echo "passed"
