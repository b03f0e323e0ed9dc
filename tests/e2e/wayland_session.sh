# shellcheck shell=bash disable=SC2154  # e2e_tmp from xsession.sh
# Shell helper for tests on a Wayland desktop, beside testkit/xsession.sh (source
# that first, and call private_home before starting a weston): a weston of
# the test's own, on a socket in the test's own runtime folder. Nothing of
# the caller's session is used.

# Starts a headless weston with XWayland, with any extra options (e.g.
# --scale=2), and sets wayland_socket (the socket's name, for
# WAYLAND_DISPLAY) and xwayland_display (":N", for DISPLAY); weston's pid is
# in weston_pid. Weston picks the X display number itself, past every lock
# file, and starts Xwayland when the first X client connects. Headless,
# weston has no seat: no keyboard, no pointer, no window ever active.
start_weston() {
  wayland_socket="srednee-test-$$"
  env -u DISPLAY -u WAYLAND_DISPLAY weston --backend=headless-backend.so --xwayland \
    --socket="$wayland_socket" --no-config --idle-time=0 --width=1280 --height=1024 \
    --log="$e2e_tmp/weston.log" "$@" >"$e2e_tmp/weston.out" 2>&1 &
  weston_pid=$!
  e2e_pids+=("$weston_pid")
  xwayland_display=
  for _ in $(seq 100); do
    xwayland_display=$(sed -nE 's/.*xserver listening on display (:[0-9]+)$/\1/p' \
      "$e2e_tmp/weston.log" 2>/dev/null || true)
    [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && [ -n "$xwayland_display" ] && return 0
    process_alive "$weston_pid" || break
    sleep 0.1
  done
  fail "weston did not start: $(cat "$e2e_tmp/weston.out" "$e2e_tmp/weston.log" 2>/dev/null)"
}

# Starts a weston with a seat, on the X display in DISPLAY (start_xvfb's):
# its output is a window there, and its keyboard and pointer are the X
# display's, so that xdotool's key presses reach the Wayland client with
# the keyboard focus, as a pupil's would. Options as for start_weston (no
# XWayland unless asked for); sets wayland_socket and weston_pid, and
# weston_output (the output's X window, which has the X input focus).
# No panel, and no on-screen keyboard popping up over a text field.
start_weston_on_x() {
  wayland_socket="srednee-test-x-$$"
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[input-method]\npath=\n' \
    >"$e2e_tmp/weston-on-x.ini"
  weston --backend=x11-backend.so --socket="$wayland_socket" \
    --config="$e2e_tmp/weston-on-x.ini" --width=1280 --height=1024 \
    --log="$e2e_tmp/weston-on-x.log" "$@" >"$e2e_tmp/weston-on-x.out" 2>&1 &
  weston_pid=$!
  e2e_pids+=("$weston_pid")
  weston_output=
  for _ in $(seq 100); do
    weston_output=$(xwininfo -root -tree 2>/dev/null |
      sed -nE 's/^ *(0x[0-9a-f]+) "Weston Compositor.*/\1/p' | head -n 1)
    [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && [ -n "$weston_output" ] && break
    process_alive "$weston_pid" || break
    sleep 0.1
  done
  [ -n "$weston_output" ] ||
    fail "weston on X did not start: $(cat "$e2e_tmp/weston-on-x.out" "$e2e_tmp/weston-on-x.log" 2>/dev/null)"
  # No window manager: the X focus is set directly, and the pointer rests
  # on the output's corner, on the desktop, off every client.
  xdotool windowfocus --sync "$weston_output" mousemove --window "$weston_output" 1 1
}
