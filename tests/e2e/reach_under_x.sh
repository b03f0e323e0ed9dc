#!/usr/bin/env bash
# The drill's windows stay in reach under one of the window managers of
# school machines, under Xvfb:
#   netbook          on 1024 x 600 (and on 800 x 600, projector, and 640 x
#                    480, vga), where the window at scale 1 is larger than
#                    the screen, the drill draws itself smaller: one line
#                    says at what scale, the window with its frame lies on
#                    the screen, and a task is answered by clicks
#   below_floor      on 512 x 384 the window is larger than the screen even
#                    at the smallest scale it is drawn at: it has its title
#                    bar on the screen, and one line says so
#   main_unmapped    another program unmaps the main window: it is shown
#                    again, and Escape ends the drill as usual
#   dialog_unmapped  the same for the dialog while it is up: it comes back,
#                    "Ok" closes it, and the main window works again
#   dialog_mapped    another program maps the dialog while it is hidden:
#                    it is withdrawn again, and the next check shows it,
#                    closed by "Ok" as ever
#   title            in a C locale WM_NAME, the title old window managers
#                    read, is typed as what its bytes are
#   dialog_on_top    another always-on-top window does not cover the dialog
#   second_start     a second start ends at once, quietly, and brings the
#                    running drill back from minimised or from behind
#                    another window on top, in front of it and active
#   reach_under_x.sh SREDNEE WM CASE
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/reach_helpers.sh"

srednee=$1 wm=$2 case=$3
ulimit -c 0
private_home

# one_line PATTERN: the drill said one line, and it matches.
one_line() {
  grep -q "$1" "$e2e_tmp/err" || fail "no line says «$1»: $(cat "$e2e_tmp/err")"
  [ "$(grep -vc XDG_RUNTIME_DIR "$e2e_tmp/err")" -eq 1 ] || fail "more than one line: $(cat "$e2e_tmp/err")"
}

# small_screen WxH: the window at scale 1 is larger than the screen; the
# drill is drawn at the scale one line names, at which the window is that
# much smaller and lies on the screen, frame and all; «начинаем», the
# answer field, «проверить» and the dialog's «Ok» take clicks there.
small_screen() {
  start_xvfb "$1x24"
  start_wm "$wm"
  start_drill
  local x y w h cw
  read -r x y w h <<<"$(x11_helper outer "$main")"
  echo "$wm, $1: window with its frame ${w}x$h at $x,$y; $(cat "$e2e_tmp/err")"
  one_line '^srednee: at scale 1 the window does not fit the screen; drawn at 0\.[6-9][0-9]*$'
  drill_scale=$(sed -nE 's/.* drawn at ([0-9.]+)$/\1/p' "$e2e_tmp/err")
  read -r _ _ cw _ <<<"$(client_geometry "$main")"
  [ "$cw" -eq "$(at_scale 980)" ] || fail "the window is $cw wide, not 980 at $drill_scale"
  inside "$x" "$y" "$w" "$h" 0 0 "${1%x*}" "${1#*x}" || fail "the window leaves the screen: frame at $x,$y"
  bring_up_dialog
  press_ok
  expect_normal_end "$1"
}

netbook() { small_screen 1024x600; }
projector() { small_screen 800x600; }
vga() { small_screen 640x480; }

# Even at the floor the window is larger than the screen: its frame's
# top-left corner, with the title bar and the window's menu, is on the
# screen, and one line says that the window does not fit.
below_floor() {
  start_xvfb 512x384x24
  start_wm "$wm"
  start_drill
  local x y w h
  read -r x y w h <<<"$(x11_helper outer "$main")"
  echo "$wm, 512x384: window with its frame ${w}x$h at $x,$y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the title bar is off the screen: frame at $x,$y"
  one_line '^srednee: the window does not fit the screen even at scale 0\.6, the smallest it is drawn at; drawn at 0\.6 with its title bar on the screen$'
  expect_normal_end "512x384"
}

main_unmapped() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  xdotool windowunmap "$main"
  viewable "$main" || fail "the main window unmapped by another program is not shown again"
  process_alive "$app_pid" || fail "the drill ended"
  expect_normal_end "main window unmapped"
  [ ! -s "$e2e_tmp/err" ] || fail "the drill printed: $(cat "$e2e_tmp/err")"
  echo "ok: $wm: the main window unmapped by another program is shown again"
}

dialog_unmapped() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  bring_up_dialog
  xdotool windowunmap "$dialog"
  viewable "$dialog" || fail "the dialog unmapped by another program is not shown again"
  press_ok
  expect_normal_end "dialog unmapped"
  echo "ok: $wm: the dialog unmapped by another program is shown again, and Ok closes it"
}

dialog_mapped() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  bring_up_dialog
  press_ok
  x11_helper map-back "$dialog" || fail "the hidden dialog mapped by another program stays on the screen"
  # Task 2 by its button (taskPanel 10,94 + 140 + 40 + 17, 541), an
  # answer and "проверить".
  click $((10 + 140 + 40 + 17)) $((94 + 541))
  click $((10 + 248)) $((94 + 475))
  xdotool type --delay 50 3
  click $((10 + 453)) $((94 + 477))
  viewable "$dialog" || fail "the next check does not show the dialog"
  press_ok
  expect_normal_end "dialog mapped"
  [ ! -s "$e2e_tmp/err" ] || fail "the drill printed: $(cat "$e2e_tmp/err")"
  echo "ok: $wm: the hidden dialog mapped by another program is withdrawn again, and shown at the next check"
}

title() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill LC_ALL=C
  local name
  name=$(LC_ALL=C.UTF-8 xprop -id "$main" WM_NAME)
  echo "$wm, LC_ALL=C: $name"
  grep -qE '^WM_NAME\((UTF8_STRING|COMPOUND_TEXT)\) = "Коллекция программ к уроку"$' <<<"$name" ||
    fail "WM_NAME does not say what its bytes are: $name"
  expect_normal_end "title"
}

dialog_on_top() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  # Clear of the places clicked and of the dialog's.
  xmessage -title keyboard -geometry 140x100+0+0 "always on top" 2>/dev/null &
  e2e_pids+=("$!")
  local other
  other=$(wait_window --name '^keyboard$')
  x11_helper above "$other"
  eventually on_top "$other" || fail "the other window is not on top"
  bring_up_dialog
  eventually x11_helper lies-above "$dialog" "$other" ||
    fail "an always-on-top window lies above the dialog"
  press_ok
  eventually on_top "$main" || fail "the main window is not on top after the dialog"
  expect_normal_end "dialog on top"
  echo "ok: $wm: the dialog lies above another always-on-top window"
}

# Whether window $1 has the X input focus.
has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

# Raises and focuses window $1, then whether it lies above the drill with the focus.
put_in_front() {
  xdotool windowraise "$1" windowfocus "$1" 2>/dev/null || return 1
  x11_helper lies-above "$1" "$main" && has_focus "$1"
}

# Another window, kept on top too (where the window manager keeps windows on
# top: twm keeps none), raised and focused in front of the drill, minimised
# first and then not: each time a second start brings the drill back, above
# that window, and active (but under twm).
second_start() {
  start_xvfb 1280x1024x24
  start_wm "$wm"
  start_drill
  xmessage -title other -geometry 400x300+100+100 "in front of the drill" 2>/dev/null &
  e2e_pids+=("$!")
  local other how status
  other=$(wait_window --name '^other$')
  [ "$wm" = twm ] || { x11_helper above "$other" && eventually on_top "$other"; } ||
    fail "the other window is not on top"
  for how in minimised behind; do
    if [ "$how" = minimised ]; then
      xdotool windowminimize "$main"
      eventually bash -c "! xwininfo -id $main | grep -q 'Map State: IsViewable'" || fail "not minimised"
    fi
    # Asked again until it holds: jwm may still be handling the drill's
    # coming to the front of the round before, and a raise in between is lost.
    eventually put_in_front "$other" || fail "$how: the other window is not in front"
    status=0
    timeout 60 "$srednee" 2>"$e2e_tmp/err2" || status=$?
    [ "$status" -eq 0 ] || fail "$how: the second start ended with status $status: $(cat "$e2e_tmp/err2")"
    [ ! -s "$e2e_tmp/err2" ] || fail "$how: the second start printed: $(cat "$e2e_tmp/err2")"
    viewable "$main" || fail "$how: the running drill did not come back"
    eventually x11_helper lies-above "$main" "$other" || fail "$how: the running drill stays behind the other window"
    # twm gives the focus where the pointer is, and takes no requests for it.
    if [ "$wm" != twm ]; then
      eventually has_focus "$main" || fail "$how: the running drill came back without the focus"
      eventually active "$main" || fail "$how: the window manager does not tell the running drill active"
    fi
  done
  [ "$(xdotool search --name '^Коллекция программ к уроку$' | wc -l)" -eq 1 ] ||
    fail "a second drill window is there"
  expect_normal_end "second start"
  echo "ok: $wm: a second start brings the running drill to the front, active, and ends"
}

"$case"
echo "passed"
