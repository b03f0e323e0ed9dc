# shellcheck shell=bash disable=SC2154  # e2e_* from xsession.sh, app_pid, main, ox, oy from the script
# What the tests that drive the drill's windows under X share, on top of
# testkit/xsession.sh: clicks in the main window at scale 1 (or at
# drill_scale, where the drill draws itself smaller on a small screen), the
# dialog brought up and closed with the mouse.

: "${drill_scale:=1}"
# at_scale N: N layout pixels at drill_scale, rounded as the drill rounds them.
at_scale() { awk -v n="$1" -v s="$drill_scale" 'BEGIN { printf "%d", int(n * s + 0.5) }'; }

# Clicks at a layout position in the main window's client area. The drill
# takes clicks and keys in the order they were sent.
click() { xdotool mousemove $((ox + $(at_scale "$1"))) $((oy + $(at_scale "$2"))) click 1; }

# Whether a key typed now goes to window $1: it has the X input focus, or
# the focus follows the pointer (1: no window manager, or twm's), which is
# over it.
keys_go_to() {
  local focus
  focus=$(xdotool getwindowfocus -f 2>/dev/null) && { [ "$focus" = 1 ] || [ "$focus" = "$1" ]; }
}

# "начинаем", the answer 3 for task 1, "проверить": the dialog comes up; sets
# dialog (its window id). The first click gives the main window the focus,
# where the window manager gives it on a click, for the key to reach it.
bring_up_dialog() {
  click 626 560
  eventually keys_go_to "$main" || fail "the click did not give the main window the focus"
  click $((10 + 248)) $((94 + 475))
  xdotool type --delay 50 3
  click $((10 + 453)) $((94 + 477))
  dialog=$(wait_window --all --pid "$app_pid" --name '^Form2$')
  viewable "$dialog" || fail "the dialog is not viewable"
}

# Clicks "Ok" where the dialog is and waits for it to go.
press_ok() {
  local dx dy
  read -r dx dy _ <<<"$(client_geometry "$dialog")"
  xdotool mousemove $((dx + $(at_scale $((168 + 37))))) $((dy + $(at_scale $((96 + 12))))) click 1
  eventually bash -c "! xdotool search --onlyvisible --name '^Form2$' >/dev/null" || fail "Ok did not close the dialog"
}
