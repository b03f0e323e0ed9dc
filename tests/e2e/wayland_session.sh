# Shell helper for tests on a Wayland desktop, beside xsession.sh (source
# that first, and call private_home before start_weston): a headless weston
# of the test's own, with XWayland, on a socket in the test's own runtime
# folder. Nothing of the caller's session is used.

# Starts weston with any extra options (e.g. --scale=2) and sets
# wayland_socket (the socket's name, for WAYLAND_DISPLAY) and
# xwayland_display (":N", for DISPLAY); weston's pid is in weston_pid.
# Weston picks the X display number itself, past every lock file, and
# starts Xwayland when the first X client connects.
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
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "weston did not start: $(cat "$e2e_tmp/weston.out" "$e2e_tmp/weston.log" 2>/dev/null)"
}
