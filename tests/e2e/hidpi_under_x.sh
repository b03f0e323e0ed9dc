#!/usr/bin/env bash
# The drill at QT_SCALE_FACTOR=2 in a real window under Xvfb and openbox, as
# on a projector: both windows twice their size in device pixels, clicks at
# twice the layout positions landing on the same controls, the dialog's frame
# two device pixels of grey. Saves screenshots at scale 2 (title@2x.png is
# the one in docs/desktops.md).
#   hidpi_under_x.sh SREDNEE SCREENSHOT_DIR
source "$(dirname "$0")/../../testkit/xsession.sh"

srednee=$1
shots=$2
mkdir -p "$shots"

start_xvfb 2560x1600x24
start_openbox
private_home

QT_SCALE_FACTOR=2 "$srednee" 2>"$e2e_tmp/srednee.log" &
app_pid=$!
e2e_pids+=("$app_pid")

main=$(wait_window --name '^Коллекция программ к уроку$')
viewable "$main" || fail "the main window is not viewable"
wait_painted "$main" 4 4

# size_of WINDOW: "WIDTHxHEIGHT" of its client area in device pixels.
size_of() { xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w "x" h}'; }
# colour_at X Y: the screen's pixel there, as "R,G,B".
colour_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -nE 's/^0,0: \(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p'
}

[ "$(size_of "$main")" = 1960x1360 ] || fail "the main window is $(size_of "$main"), not 1960x1360"
read -r ox oy _ <<<"$(client_geometry "$main")"
# Clicks at layout positions, in logical pixels: twice as far on the screen.
click() { xdotool mousemove $((ox + 2 * $1)) $((oy + 2 * $2)) click 1; }
shot() { import -window root -crop "1960x1360+$ox+$oy" "$shots/$1.png"; }
shot title@2x

# "начинаем" at 565,544 (122 x 33): opens task 1; the attempt counter's
# place (taskPanel 10,94 + attemptLabel 125,12) changes from empty to red "1".
counter="94x64+$((ox + 2 * 135))+$((oy + 2 * 106))"
before=$(region_sum "$counter")
click 626 560
repainted "$counter" "$before" || fail "«начинаем» at twice its position did not open the panel"
# The click activates the window, so that the keys typed next reach it.
eventually active "$main" || fail "the click did not activate the main window"
shot task1@2x

# The answer 3 into the field (taskPanel 10,94 + answerField 208,456), then
# "проверить" (392,461): the program takes the click, the key and the
# click in order.
click $((10 + 248)) $((94 + 475))
xdotool type --delay 50 3
click $((10 + 453)) $((94 + 477))

dialog=$(wait_window --name '^Form2$')
wait_painted "$dialog" 2 2
[ "$(size_of "$dialog")" = 838x266 ] || fail "the dialog is $(size_of "$dialog"), not 838x266"
read -r dx dy _ <<<"$(client_geometry "$dialog")"
# The frame: the two outermost device pixels grey on every side, the corners
# included, white just inside (left of the message, below the picture).
for p in "0 0" "1 1" "837 0" "836 1" "0 265" "1 264" "837 265" "836 264" "419 0" "419 1" \
         "0 133" "1 133" "837 250" "836 250" "419 265" "419 264"; do
  set -- $p
  c=$(colour_at $((dx + $1)) $((dy + $2)))
  [ "$c" = 128,128,128 ] || fail "the dialog's frame at $1,$2 is $c, not grey"
done
for p in "2 2" "2 133" "835 250" "419 263"; do
  set -- $p
  c=$(colour_at $((dx + $1)) $((dy + $2)))
  [ "$c" = 255,255,255 ] || fail "inside the dialog's frame at $1,$2 is $c, not white"
done
import -window root -crop "838x266+$dx+$dy" "$shots/dialog@2x.png"

# Enter on "Ok" closes the dialog; Escape ends the program with status 0.
xdotool key Return
eventually bash -c "! xdotool search --onlyvisible --name '^Form2$' >/dev/null" || fail "Enter did not close the dialog"
app_log=$e2e_tmp/srednee.log expect_normal_end "the drill at scale 2" --typed
grep -v 'XDG_RUNTIME_DIR' "$e2e_tmp/srednee.log" >&2 || true
echo "passed; screenshots in $shots"
