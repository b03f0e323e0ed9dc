# Shell helpers for tests that need a real X server: an Xvfb of their own
# (on a display number Xvfb picks itself), optionally a window manager, a
# private HOME, and cleanup of everything they started.

set -euo pipefail

# How long the helpers below wait, in tenths of a second: for the window
# manager or a window to appear, and for a change. A test whose programs
# start slower (Wine) sets longer waits before calling them.
: "${e2e_window_wait:=100}" "${e2e_change_wait:=50}"

e2e_pids=()
e2e_tmp=$(mktemp -d)

e2e_cleanup() {
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$e2e_tmp"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb and exports DISPLAY; the server's pid is in xvfb_pid.
start_xvfb() {
  local fifo="$e2e_tmp/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fifo" 2>"$e2e_tmp/xvfb.log" &
  xvfb_pid=$!
  e2e_pids+=("$xvfb_pid")
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start: $(cat "$e2e_tmp/xvfb.log")"
  export DISPLAY=":$number"
}

start_openbox() {
  openbox --sm-disable >"$e2e_tmp/openbox.log" 2>&1 &
  e2e_pids+=("$!")
  # openbox owns the WM selection once it manages the screen.
  for _ in $(seq "$e2e_window_wait"); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$e2e_tmp/openbox.log")"
}

# A HOME and XDG folders of the test's own, so no setting leaks in or out.
private_home() {
  export HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home/.config"
  export XDG_CACHE_HOME="$e2e_tmp/home/.cache" XDG_DATA_HOME="$e2e_tmp/home/.local/share"
  export XDG_RUNTIME_DIR="$e2e_tmp/runtime"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Waits for a visible window that `xdotool search` finds with these
# arguments (e.g. --name REGEX, --pid PID), prints its id.
wait_window() {
  local id
  for _ in $(seq "$e2e_window_wait"); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window found by: $*"
}

# Whether the window manager keeps window $1 above ordinary windows.
on_top() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# Window ids in stacking order, bottom to top, as plain decimals.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' | xargs printf '%d\n'; }

# Whether window UPPER lies above window LOWER in the stacking order; ends
# the test (its message prefixed with WHAT) if either is missing from it.
#   lies_above UPPER LOWER [WHAT]
lies_above() {
  local order upper_at lower_at
  order=$(stacking)
  upper_at=$(grep -n "^$1\$" <<<"$order" | cut -d: -f1)
  lower_at=$(grep -n "^$2\$" <<<"$order" | cut -d: -f1)
  [ -n "$upper_at" ] && [ -n "$lower_at" ] || fail "${3:+$3: }windows missing from the stacking list"
  [ "$upper_at" -gt "$lower_at" ]
}

# Waits until `command...` succeeds, for up to five seconds (e2e_change_wait).
eventually() {
  for _ in $(seq "$e2e_change_wait"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
