#!/usr/bin/env bash
# The Windows program under Wine, on an Xvfb of its own with openbox, in a
# private copy of the prepared Wine prefix, driven by real clicks and keys:
# the title screen, a right and a wrong answer, the dialog in front of the
# main window, all ten tasks to «повторить», task 9 under a Russian and an
# English regional setting, Escape. Saves screenshots.
#   drill_under_wine.sh SREDNEE_EXE PREFIX SCREENSHOT_DIR
source "$(dirname "$0")/wine_session.sh"

exe=$1 template=$2 shots=$3
mkdir -p "$shots"

start_wine_session "$template"

# Starts the program under the regional settings LOCALE [SEPARATOR] and
# waits for its first frame; sets main (its window), ox and oy (the origin
# of its client area on the screen) and app_pid.
start_program() {
  regional_settings "$@"
  wine "$exe" >"$e2e_tmp/srednee.log" 2>&1 &
  app_pid=$!
  e2e_pids+=("$app_pid")
  main=$(wait_window --name '^Коллекция программ к уроку$')
  viewable "$main" || fail "the main window is not viewable"
  sleep 1  # the first paint
  read -r ox oy width height <<<"$(client_geometry "$main")"
}

# Escape ends the program with status 0.
end_program() { app_log=$e2e_tmp/srednee.log expect_normal_end "the program" --typed; }

# The pointer comes to the point from a few pixels away, as a hand's does:
# under Wine a click on «повторить» with the pointer still where it had
# clicked «проверить», a dialog ago, was now and then not taken.
click() {
  xdotool mousemove $((ox + $1 + 4)) $((oy + $2 + 4)) sleep 0.05 mousemove $((ox + $1)) $((oy + $2)) click 1
  sleep 0.3
}
shot() { import -window root -crop "980x680+$ox+$oy" "$shots/$1.png"; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# A checksum of a region of the main window's client area (W H X Y).
region() { import -window root -crop "$1x$2+$((ox + $3))+$((oy + $4))" -depth 8 rgb:- | md5sum; }
# The counters on the task panel (at 10,94 in the window).
attempt() { region 47 32 $((10 + 125)) $((94 + 12)); }
percent() { region 71 32 $((10 + 840)) $((94 + 12)); }
errors() { region 71 32 $((10 + 840)) $((94 + 44)); }
# Waits (up to ten seconds) until the region that FUNCTION reads differs
# from, or equals, the checksum given: a repaint may come a moment late.
differs() { for _ in $(seq 100); do [ "$($1)" != "$2" ] && return 0; sleep 0.1; done; return 1; }
equals() { for _ in $(seq 100); do [ "$($1)" = "$2" ] && return 0; sleep 0.1; done; return 1; }

open_task() { click $((10 + 140 + ($1 - 1) * 40 + 17)) $((94 + 541)); }
type_answer() {
  click $((10 + 248)) $((94 + 475))
  xdotool type --delay 50 "$1"
  sleep 0.2
}
check() { click $((10 + 453)) $((94 + 477)); }
answer() { type_answer "$1"; check; }
dialog_up() { xdotool search --onlyvisible --name '^Form2$' >/dev/null 2>&1; }
# Waits for the feedback dialog, checks that it lies in front of the main
# window and has the focus, and closes it with Enter.
dialog_then_enter() {
  local dialog
  dialog=$(wait_window --name '^Form2$')
  sleep 0.3
  [ -z "${1:-}" ] || shot "$1"
  on_top "$main" && fail "the main window stays on top while the dialog is up"
  lies_above "$dialog" "$main" || fail "the dialog lies behind the main window"
  eventually active_is "$dialog" || fail "the dialog is not the active window"
  xdotool key Return
  eventually bash -c "! xdotool search --onlyvisible --name '^Form2\$' >/dev/null 2>&1" ||
    fail "Enter did not close the dialog"
  eventually on_top "$main" || fail "the main window is not on top again"
  eventually active_is "$main" || fail "the main window was not reactivated"
  sleep 0.3
}

# --- Russian regional settings: the whole drill ---------------------------
start_program ru_RU.UTF-8
[ "$width x $height" = "980 x 680" ] || fail "the title screen is $width x $height, not 980 x 680"
on_top "$main" || fail "the main window does not stay on top"
shot windows-title
echo "ok: the title screen, 980 x 680, on top"

click 626 560  # «начинаем» opens task 1
sleep 0.5
shot windows-task1
first_attempt=$(attempt) first_percent=$(percent)
answer 3
dialog_then_enter windows-dialog
differs percent "$first_percent" || fail "the right answer to task 1 did not count"
ten_percent=$(percent)
echo "ok: a right answer; the dialog in front and active; Enter closed it"

# The focus is on the covered «начинаем»: Enter opens the current task again.
before=$(attempt)
xdotool key Return
differs attempt "$before" || fail "Enter after the dialog did not reopen the task"

# A wrong answer counts as an error and not as done.
open_task 2
p=$(percent) e=$(errors)
answer 7
dialog_then_enter
differs errors "$e" || fail "the wrong answer was not counted"
[ "$(percent)" = "$p" ] || fail "the wrong answer counted as done"
echo "ok: a wrong answer counted as an error"

# The right answers to tasks 2 to 10; task 9's is typed with the comma.
right=("" 3 26 300 23 30 4 4 5 "5,2" 50)
for n in $(seq 2 10); do
  open_task "$n"
  p=$(percent)
  type_answer "${right[$n]}"
  [ "$n" -ne 9 ] || shot windows-task9
  check
  dialog_then_enter
  differs percent "$p" || fail "the right answer to task $n did not count"
done
echo "ok: all ten tasks solved, task 9 as 5,2"
shot windows-done
# «повторить» starts over at once, without a dialog.
check
equals attempt "$first_attempt" && equals percent "$first_percent" ||
  fail "«повторить» did not start the drill over"
# The sentinel: task 2 opened next by a click, which a dialog that
# «повторить» brought up would be in front of, holding the click back.
before=$(attempt)
open_task 2
if ! differs attempt "$before"; then
  dialog_up && fail "«повторить» showed the dialog"
  fail "task 2 did not open after «повторить»"
fi
dialog_up && fail "«повторить» showed the dialog"
echo "ok: «повторить» started the drill over"
end_program
echo "ok: Escape ended the program with status 0"

# --- Other regional settings ----------------------------------------------
# The answer field always writes a comma and task 9's answer is "5,2"
# whatever the regional settings say, as on Linux; the separator of the
# settings is the percentage's, which stays whole ("10" drawn the same).
task9_once() {
  click 626 560
  sleep 0.5
  open_task 9
  local e
  e=$(errors)
  answer "5.2"
  dialog_then_enter
  [ "$(errors)" = "$e" ] || fail "$1: 5.2, typed as 5,2, was not taken for task 9"
  equals percent "$ten_percent" || fail "$1: the percentage does not show 10 as under Russian settings"
  echo "ok: $1: task 9 taken as 5,2, the percentage 10"
  end_program
}
# Wine takes C.UTF-8 for English (United States), whose separator is ".".
start_program C.UTF-8
task9_once "English regional settings"
start_program ru_RU.UTF-8 .
task9_once "Russian regional settings with a point as separator"
