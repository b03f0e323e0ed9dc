# shellcheck shell=bash disable=SC2154  # e2e_* from xsession.sh, srednee from the script
# Helpers of the tests that keep the drill in reach (reach_under_x.sh,
# screens_under_x.sh, lying_wm.sh), on top of xsession.sh: other window
# managers than openbox, the drill started and driven (drill_helpers.sh),
# and where its windows lie.

reach_helpers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$reach_helpers_dir/drill_helpers.sh"
x11_helper() { /usr/bin/python3 "$reach_helpers_dir/x11_helper.py" "$@"; }

# frame_inside WINDOW LEFT TOP RIGHT BOTTOM: whether the window, with its
# frame, lies inside the bounds.
frame_inside() {
  local x y w h
  read -r x y w h <<<"$(x11_helper outer "$1")"
  inside "$x" "$y" "$w" "$h" "${@:2}"
}

# Starts one of the window managers schools' old machines have; waits until
# it manages the screen.
#   start_wm openbox|icewm|jwm|twm
start_wm() {
  case $1 in
    openbox) start_openbox; return ;;
    icewm) icewm >"$e2e_tmp/wm.log" 2>&1 & ;;
    jwm) jwm >"$e2e_tmp/wm.log" 2>&1 & ;;
    twm) twm >"$e2e_tmp/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $1" ;;
  esac
  e2e_pids+=("$!")
  for _ in $(seq "$e2e_window_wait"); do
    x11_helper managed && return 0
    sleep 0.1
  done
  fail "$1 did not start: $(cat "$e2e_tmp/wm.log")"
}

# Starts the drill (with VAR=VALUE... in its environment); sets app_pid and
# main (its window id) once the window is viewable, and ox, oy, the client
# area's origin.
start_drill() {
  env "$@" "$srednee" 2>"$e2e_tmp/err" &
  app_pid=$!
  e2e_pids+=("$app_pid")
  main=$(wait_window --all --pid "$app_pid" --name '^Коллекция программ к уроку$')
  viewable "$main" || fail "the main window is not viewable: $(cat "$e2e_tmp/err")"
  read -r ox oy _ <<<"$(client_geometry "$main")"
}

# inside X Y W H LEFT TOP RIGHT BOTTOM: whether the rectangle lies in the bounds.
inside() { [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le "$7" ] && [ $(($2 + $4)) -le "$8" ]; }
