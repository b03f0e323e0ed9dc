#!/usr/bin/env bash
# The drill on one screen of a school under Xvfb and openbox, at the scale
# the desktop asks for (Xft.dpi) or the user (QT_SCALE_FACTOR): the program
# must draw at SCALE, the largest scale up to the one asked for at which the
# window and its frame fit the work area (never below 0.6; below 1 the drill
# draws itself smaller, Qt staying at 1). Checked: the window
# is SCALE times its layout size and lies inside the work area, frame and
# all; clicks at the layout's positions times SCALE land on every button,
# the answer field and the dialog's "Ok", near their corners; the dialog is
# SCALE times its size and centred on the screen; the program ends cleanly.
# Saves screenshots of the title screen, a task and the dialog.
#   scaling_under_x.sh SREDNEE SCREENSHOT_DIR WxH XFT_DPI PANEL SCALE [VAR=VALUE...]
# PANEL is the height of a panel along the bottom (openbox keeps it free, as
# a taskbar's strut would): the work area is the screen less it.
source "$(dirname "$0")/../../testkit/xsession.sh"

srednee=$1 shots=$2 screen=$3 dpi=$4 panel=$5 scale=$6
shift 6
mkdir -p "$shots"
name="scale$scale-$screen-dpi$dpi"
[ "$panel" != 0 ] && name+="-panel$panel"
[ $# -gt 0 ] && name+="-$(echo "$*" | tr -c 'A-Za-z0-9.=\n' _)"

start_xvfb "${screen}x24"
private_home
sed -i "s|<bottom>0</bottom>|<bottom>$panel</bottom>|" "$XDG_CONFIG_HOME/openbox/rc.xml"
start_openbox
# The desktop's scale as desktops set it: Xft.dpi in the X resources (set
# while openbox holds the server, which forgets its resources when the last
# client leaves).
if [ "$dpi" != 96 ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
fi

env "$@" "$srednee" 2>"$e2e_tmp/srednee.log" &
app_pid=$!
e2e_pids+=("$app_pid")

main=$(wait_window --name '^Коллекция программ к уроку$')
viewable "$main" || fail "the main window is not viewable"
wait_painted "$main" 4 4

# scaled N: N logical pixels at SCALE, in device pixels, rounded as Qt does.
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", int(n * s + 0.5) }'; }
read -r ox oy width height <<<"$(client_geometry "$main")"
read -r wx wy ww wh _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')"
read -r fl fr ft fb _ <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
echo "$screen Xft.dpi $dpi panel $panel $*: window ${width}x$height at $ox,$oy," \
  "frame $fl,$fr,$ft,$fb, work area ${ww}x$wh at $wx,$wy"
[ "${width}x$height" = "$(scaled 980)x$(scaled 680)" ] ||
  fail "the main window is ${width}x$height, not 980x680 at scale $scale: $(cat "$e2e_tmp/srednee.log")"
[ "$((ox - fl))" -ge "$wx" ] && [ "$((oy - ft))" -ge "$wy" ] &&
  [ "$((ox + width + fr))" -le "$((wx + ww))" ] && [ "$((oy + height + fb))" -le "$((wy + wh))" ] ||
  fail "the window with its frame leaves the work area"

# Clicks at layout positions (logical pixels) inside the main window.
click() { xdotool mousemove $((ox + $(scaled "$1"))) $((oy + $(scaled "$2"))) click 1; }
# corner LEFT TOP WIDTH HEIGHT WHICH: a point 4 logical pixels inside the
# control's top-left (tl) or bottom-right (br) corner.
corner() {
  if [ "$5" = tl ]; then echo $(($1 + 4)) $(($2 + 4)); else echo $(($1 + $3 - 5)) $(($2 + $4 - 5)); fi
}
shot() { import -window root -crop "${width}x$height+$ox+$oy" "$shots/$name-$1.png"; }
# A region given in layout pixels, on the screen.
region() { echo "$(scaled "$3")x$(scaled "$4")+$((ox + $(scaled "$1")))+$((oy + $(scaled "$2")))"; }
shot title

# colours_near X Y: the colours of the 5 x 5 device pixels round a layout
# position, one "R,G,B" a line.
colours_near() {
  import -window root -crop "5x5+$((ox + $(scaled "$1") - 2))+$((oy + $(scaled "$2") - 2))" \
    -depth 8 txt:- | sed -nE 's/^[0-9]+,[0-9]+: \(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p' | sort -u
}
# Drawn lines where the layout puts them: the rule under the banner (16,64,
# 953 x 2) at both ends, nothing beyond them.
for x in 17 967; do
  colours_near $x 64 | grep -qv '^255,255,255$' || fail "no rule at $x,64"
done
for x in 10 975; do
  [ "$(colours_near $x 64)" = 255,255,255 ] || fail "the rule reaches $x,64"
done

# The task panel lies at 10,94; the attempt counter at 125,12 in it, the
# statement at 16,80 (925 x 370).
counter=$(region 135 106 47 32)
statement=$(region 26 174 925 370)
before=$(region_sum "$counter")
# shellcheck disable=SC2046
click $(corner 565 544 122 33 br)  # «начинаем»
repainted "$counter" "$before" || fail "«начинаем» was missed"
# The click activates the window, so that the keys typed later reach it.
eventually active "$main" || fail "the click did not activate the main window"

# Every task button, 40 apart from 150,619 (35 x 33), at one corner or the
# other: each opens its task, whose statement differs from the last one's.
for n in 2 3 4 5 6 7 8 9 10 1; do
  before=$(region_sum "$statement")
  which=tl
  [ $((n % 2)) = 0 ] && which=br
  # shellcheck disable=SC2046
  click $(corner $((10 + 140 + (n - 1) * 40)) 619 35 33 $which)
  repainted "$statement" "$before" || fail "the button of task $n was missed ($which)"
  [ "$n" = 9 ] && shot task9
done

# Task 1 again: the answer field (218,550, 81 x 38) has its black border at
# its corners (blended with white where a scale puts the edge inside a
# device pixel) and white beyond them.
dark() { grep -qE '^([0-9]|[1-8][0-9]|9[0-6]),([0-9]|[1-8][0-9]|9[0-6]),([0-9]|[1-8][0-9]|9[0-6])$'; }
for p in "218 550" "298 587"; do
  # shellcheck disable=SC2086
  colours_near $p | dark || fail "the answer field's border is not at $p"
done
[ "$(colours_near 213 545)" = 255,255,255 ] || fail "the answer field reaches 213,545"
# The answer 3 into the field, then «проверить» (402,555, 122 x 33).
# shellcheck disable=SC2046
click $(corner 218 550 81 38 br)
xdotool type --delay 50 3
# shellcheck disable=SC2046
click $(corner 402 555 122 33 tl)

dialog=$(wait_window --name '^Form2$')
wait_painted "$dialog" "$(scaled 3)" "$(scaled 3)"
read -r dx dy dw dh <<<"$(client_geometry "$dialog")"
read -r sw sh <<<"${screen/x/ }"
echo "dialog ${dw}x$dh at $dx,$dy"
[ "${dw}x$dh" = "$(scaled 419)x$(scaled 133)" ] || fail "the dialog is ${dw}x$dh, not 419x133 at scale $scale"
off_x=$((2 * dx + dw - sw)) off_y=$((2 * dy + dh - sh))
[ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ] ||
  fail "the dialog at $dx,$dy is not centred on the $screen screen"
shot dialog_in_window
# «Ok» at 168,96 (75 x 25) in the dialog.
read -r okx oky <<<"$(corner 168 96 75 25 br)"
xdotool mousemove $((dx + $(scaled "$okx"))) $((dy + $(scaled "$oky"))) click 1
eventually bash -c "! xdotool search --onlyvisible --name '^Form2$' >/dev/null" || fail "«Ok» was missed"

# The panel's «выход» (826,619, 122 x 33) closes it; the title screen's
# «выход» (800,544, 122 x 33) ends the program with status 0.
before=$(region_sum "$counter")
# shellcheck disable=SC2046
click $(corner 826 619 122 33 tl)
repainted "$counter" "$before" || fail "the panel's «выход» was missed"
# shellcheck disable=SC2046
click $(corner 800 544 122 33 br)
wait_ended "$app_pid" || fail "the title screen's «выход» was missed"
wait "$app_pid" || fail "the program ended with status $?"
grep -v 'XDG_RUNTIME_DIR' "$e2e_tmp/srednee.log" >&2 || true
echo "passed at scale $scale; screenshots in $shots/$name-*.png"
