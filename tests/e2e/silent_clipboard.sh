#!/usr/bin/env bash
# Pastes into the answer field under openbox while the clipboard and the
# selection belong to a program that never answers for them (x11_helper.py
# silent-clipboard): Shift+Insert three times and a middle click three
# times, then the key 3. The drill takes the 3 («проверить», greyed while
# the field is empty, is drawn again; the field itself is, as its cursor
# blinks) and «проверить» then checks it: the pastes did not hold the
# drill up. Qt waits 10.7 s for each such paste; the drill gives up on one soon.
#   silent_clipboard.sh SREDNEE
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1
private_home
start_xvfb 1280x1024x24
start_openbox

fifo="$e2e_tmp/owner.out"
mkfifo "$fifo"
x11_helper silent-clipboard >"$fifo" 2>"$e2e_tmp/owner.log" &
e2e_pids+=("$!")
read -r -t 20 line <"$fifo" || true
[ "${line:-}" = ready ] || fail "the clipboard's owner did not start: $(cat "$e2e_tmp/owner.log")"
exec 4<"$fifo"

start_drill
click 626 560  # «начинаем»
field_x=$((10 + 248)) field_y=$((94 + 475))
click "$field_x" "$field_y"
check_button="122x33+$((ox + 402))+$((oy + 555))"
before=$(region_sum "$check_button")
for _ in 1 2 3; do
  xdotool key shift+Insert
  xdotool mousemove $((ox + field_x)) $((oy + field_y)) click 2
done
# The sentinel: the 3 typed after the pastes is drawn.
xdotool type 3
end=$((SECONDS + 30))
until region_differs "$check_button" "$before"; do
  [ "$SECONDS" -lt "$end" ] || fail "the drill did not take the key typed after the pastes"
  sleep 0.1
done
# And the check that follows it brings up the dialog.
click $((10 + 453)) $((94 + 477))
dialog=$(wait_window --all --pid "$app_pid" --name '^Form2$')
viewable "$dialog" || fail "the dialog is not viewable"
press_ok
expect_normal_end "silent clipboard"
echo passed
