#!/usr/bin/env bash
# A second start on a display where the running drill does not answer,
# under Xvfb and openbox: it says so in one line and ends with status 1
# within its time limit, with no window of its own; never silent.
#   stopped       the running drill is stopped (SIGSTOP); continued, it
#                 goes on, and a start then brings it forward as usual
#   foreign_owner another program holds the drill's X selection
#   second_start.sh SREDNEE CASE
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 case=$2
ulimit -c 0
private_home
start_xvfb 1280x1024x24
start_openbox

# The later start ends by itself with status 1 and the one line that says
# why, and shows no window meanwhile.
expect_refused() {
  local status=0
  timeout 60 "$srednee" 2>"$e2e_tmp/err2" || status=$?
  grep -v XDG_RUNTIME_DIR "$e2e_tmp/err2" >"$e2e_tmp/err3" || true
  [ "$status" -eq 1 ] || fail "$1: the later start ended with status $status: $(cat "$e2e_tmp/err3")"
  [ "$(wc -l <"$e2e_tmp/err3")" -eq 1 ] || fail "$1: expected one line, got: $(cat "$e2e_tmp/err3")"
  grep -qE '^srednee: a drill already runs on this display but did not answer within [0-9]+ s .*_SREDNEE_DRILL.*; not started again$' "$e2e_tmp/err3" ||
    fail "$1: unexpected line: $(cat "$e2e_tmp/err3")"
  [ "$(xdotool search --name '^Коллекция программ к уроку$' | wc -l)" -le "$2" ] ||
    fail "$1: the later start left a window"
  echo "ok: $1: $(cat "$e2e_tmp/err3")"
}

# A later start the running drill answers ends at once, with status 0 and
# nothing said.
answered_start() {
  local status=0
  timeout 60 "$srednee" 2>"$e2e_tmp/err2" || status=$?
  grep -v XDG_RUNTIME_DIR "$e2e_tmp/err2" >"$e2e_tmp/err3" || true
  [ "$status" -eq 0 ] || fail "$1: status $status: $(cat "$e2e_tmp/err3")"
  [ ! -s "$e2e_tmp/err3" ] || fail "$1: the later start printed: $(cat "$e2e_tmp/err3")"
}

stopped() {
  start_drill
  kill -STOP "$app_pid"
  expect_refused "the running drill stopped" 1
  kill -CONT "$app_pid"
  # Continued, it answers: the old request first, then the start after it,
  # which so ends only once the old request is done with.
  answered_start "a start after the drill went on"
  xdotool windowminimize "$main"
  eventually bash -c "! xwininfo -id $main | grep -q 'Map State: IsViewable'" || fail "not minimised"
  answered_start "a start with the drill minimised"
  viewable "$main" || fail "the drill that went on did not come forward"
  expect_normal_end "continued"
  [ ! -s "$e2e_tmp/err" ] || fail "the running drill printed: $(cat "$e2e_tmp/err")"
  echo "ok: the drill continued comes forward at the next start, and Escape ends it"
}

foreign_owner() {
  /usr/bin/python3 -c '
import sys
from Xlib import X, display
d = display.Display()
w = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent)
w.set_selection_owner(d.intern_atom("_SREDNEE_DRILL"), X.CurrentTime)
d.sync()
print("holding", flush=True)
while True:
    d.next_event()
' >"$e2e_tmp/holder.out" 2>&1 &
  e2e_pids+=("$!")
  eventually grep -q holding "$e2e_tmp/holder.out" || fail "the other program did not take the selection"
  expect_refused "another program holds the selection" 0
}

"$case"
echo "passed"
