#!/usr/bin/env bash
# A start that goes wrong on Windows, where a program from the Start menu
# has no console: the reason comes as one message box, and once it is
# closed the program ends with status 1 and one line on stderr, as on
# Linux. Here the window system cannot be opened because a platform that is
# not built in is asked for (Wine passes no QT_* variable, so -platform);
# Qt shows that reason in a box of its own, and the program adds none.
#   start_failure.sh SREDNEE_EXE PREFIX SCREENSHOT_DIR
source "$(dirname "$0")/wine_session.sh"

exe=$1 template=$2 shots=$3
mkdir -p "$shots"

start_wine_session "$template"
regional_settings ru_RU.UTF-8

wine "$exe" -platform nosuchplatform >"$e2e_tmp/out" 2>"$e2e_tmp/err" &
pid=$!
e2e_pids+=("$pid")
box=$(wait_window --name '^srednee(\.exe)?$')
sleep 0.5
read -r x y w h <<<"$(client_geometry "$box")"
import -window root -crop "${w}x${h}+$x+$y" "$shots/windows-start-failure.png"
process_alive "$pid" || fail "the program did not wait for the message box to be closed"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$box" ] || fail "the message box is not the active window"

xdotool key Return
# Until the program has ended or a box is up again: a second box would hold
# the program, and once it has ended none can come.
another_box() {
  xdotool search --onlyvisible --name '^(srednee(\.exe)?|Среднее арифметическое)$' 2>/dev/null |
    grep -qvx "$box"
}
for _ in $(seq 200); do
  process_alive "$pid" || break
  another_box && fail "a second message box came up"
  sleep 0.1
done
process_alive "$pid" && fail "closing the message box did not end the program"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "status $status, expected 1"
line=$(grep -a '^srednee: ' "$e2e_tmp/err") || fail "no line on stderr: $(cat "$e2e_tmp/err")"
[ "$(grep -ac '^srednee: ' "$e2e_tmp/err")" -eq 1 ] || fail "more than one line: $(cat "$e2e_tmp/err")"
grep -q 'cannot open a window: Could not find the Qt platform plugin "nosuchplatform"' <<<"$line" || fail "unexpected message: $line"
grep -q 'DISPLAY' <<<"$line" && fail "the X11 reason is given on Windows: $line"
echo "ok: one message box (${w} x ${h}), closed with Enter; status 1"
echo "ok: the same on stderr: $line"
