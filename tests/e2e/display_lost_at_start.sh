#!/usr/bin/env bash
# The X display goes away in the middle of the start, at 80 points spread
# over it: each start ends by itself with status 1 and one line of the
# drill's, never a crash or a line of Qt's or Xlib's. The display is a
# cutting_display.py in front of an Xvfb, which goes away once the server
# has sent a given number of bytes; the points are spread over what a
# whole start takes, up to the main window's showing.
#   display_lost_at_start.sh SREDNEE [POINTS]
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"

srednee=$1 points=${2:-80}
cutting=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/cutting_display.py")
ulimit -c 0
private_home
start_xvfb 1280x1024x24
real=$DISPLAY

# Starts the display in front of the Xvfb, cut after $1 bytes (never
# below 0); sets cut_pid and cut_display.
start_cutting_display() {
  # A file of its own each time: the one before may be read before the
  # new display's shell has opened its own.
  cut_out=$(mktemp "$e2e_tmp/cut.XXXXXX")
  "${cutting[@]}" "$real" "$1" >"$cut_out" 2>"$e2e_tmp/cut.err" &
  cut_pid=$!
  e2e_pids+=("$cut_pid")
  eventually grep -q '^:' "$cut_out" || fail "the cutting display did not start: $(cat "$e2e_tmp/cut.err")"
  cut_display=$(head -n 1 "$cut_out")
}

# What a whole start takes: the bytes sent until the main window shows.
start_cutting_display -1
DISPLAY=$cut_display "$srednee" 2>"$e2e_tmp/err" &
app_pid=$!
e2e_pids+=("$app_pid")
wait_window --all --pid "$app_pid" --name '^Коллекция программ к уроку$' >/dev/null
kill "$cut_pid"
wait "$cut_pid" || true
forget_pid "$cut_pid"
whole=$(sed -n 2p "$cut_out")
[ "${whole:-0}" -gt 0 ] || fail "no bytes counted: $(cat "$cut_out")"
wait "$app_pid" || true
forget_pid "$app_pid"
echo "a whole start: $whole bytes from the server"

declare -A said
for i in $(seq 0 $((points - 1))); do
  limit=$((whole * i / points))
  start_cutting_display "$limit"
  status=0
  DISPLAY=$cut_display timeout 60 "$srednee" 2>"$e2e_tmp/err" || status=$?
  # Cut by then, unless the drill ended before the bytes were sent.
  kill "$cut_pid" 2>/dev/null || true
  wait "$cut_pid" 2>/dev/null || true
  forget_pid "$cut_pid"
  grep -v XDG_RUNTIME_DIR "$e2e_tmp/err" >"$e2e_tmp/err2" || true
  what="cut after $limit of $whole bytes"
  [ "$status" -ne 124 ] || fail "$what: the drill still ran a minute later"
  [ "$status" -eq 1 ] || fail "$what: status $status, expected 1: $(cat "$e2e_tmp/err2")"
  [ "$(wc -l <"$e2e_tmp/err2")" -eq 1 ] || fail "$what: expected one line, got: $(cat "$e2e_tmp/err2")"
  grep -qE '^srednee: (the connection to the display was lost; the drill ends|cannot open a window: could not connect to display :[0-9]+)$' "$e2e_tmp/err2" ||
    fail "$what: not the drill's line: $(cat "$e2e_tmp/err2")"
  line=$(cat "$e2e_tmp/err2")
  said[$line]=$((${said[$line]:-0} + 1))
done
for line in "${!said[@]}"; do echo "${said[$line]} of $points: $line"; done
echo "passed"
