#!/usr/bin/env bash
# The drill in a real window under Xvfb and openbox, driven by real mouse
# clicks and key presses: what only a real X server shows. Saves screenshots.
#   drill_under_x.sh SREDNEE SCREENSHOT_DIR
source "$(dirname "$0")/../../testkit/xsession.sh"

srednee=$1
shots=$2
mkdir -p "$shots"

start_xvfb 1280x1024x24
start_openbox
private_home

"$srednee" 2>"$e2e_tmp/srednee.log" &
app_pid=$!
e2e_pids+=("$app_pid")

main=$(wait_window --name '^Коллекция программ к уроку$')
viewable "$main" || fail "the main window is not viewable"
wait_painted "$main" 4 4

# Client area origin on the screen, for clicks at layout positions.
read -r ox oy _ <<<"$(client_geometry "$main")"
click() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; }
shot() { import -window root -crop "980x680+$ox+$oy" "$shots/$1.png"; }
# The attempt counter (taskPanel 10,94 + 125,12) and the statement (16,80).
counter="47x32+$((ox + 10 + 125))+$((oy + 94 + 12))"
statement="925x370+$((ox + 10 + 16))+$((oy + 94 + 80))"

eventually on_top "$main" || fail "the main window does not stay on top"
shot title

# "начинаем" at 565,544 (122 x 33): opens task 1; the click activates the
# window, so that the keys typed next reach it.
before=$(region_sum "$counter")
click 626 560
repainted "$counter" "$before" || fail "«начинаем» did not open task 1"
eventually active "$main" || fail "the click did not activate the main window"
shot task1

# Answer 3 into the field (taskPanel 10,94 + answerField 208,456), then
# "проверить": the program takes the click, the key and the click in order.
click $((10 + 248)) $((94 + 475))
xdotool type --delay 50 3
click $((10 + 453)) $((94 + 477))

dialog=$(wait_window --name '^Form2$')
wait_painted "$dialog" 2 2
shot dialog_in_window
import -window root "$shots/dialog_screen.png"
on_top "$main" && fail "the main window stays on top while the dialog is up"
lies_above "$dialog" "$main" || fail "the dialog lies behind the main window"
eventually active "$dialog" || fail "the dialog is not the active window"

# Enter closes the dialog; the main window is back on top and active.
before=$(region_sum "$counter")
xdotool key Return
eventually bash -c "! xdotool search --onlyvisible --name '^Form2$' >/dev/null" || fail "Enter did not close the dialog"
eventually on_top "$main" || fail "the main window is not on top again"
eventually active "$main" || fail "the main window was not reactivated"

# The focus is on the covered "начинаем": Enter reopens task 1 and the
# attempt counter changes from 1 to 2.
xdotool key Return
repainted "$counter" "$before" || fail "Enter after the dialog did not reopen the task"

# Task 9's picture is wider and cut off by its panel.
before=$(region_sum "$statement")
click $((10 + 140 + 8 * 40 + 17)) $((94 + 541))
repainted "$statement" "$before" || fail "task 9's button did not open it"
shot task9

app_log=$e2e_tmp/srednee.log expect_normal_end "the drill" --typed
grep -v 'XDG_RUNTIME_DIR' "$e2e_tmp/srednee.log" >&2 || true
echo "passed; screenshots in $shots"
