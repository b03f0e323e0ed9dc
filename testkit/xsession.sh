# shellcheck shell=bash
# The X session that a test or a benchmark runs in, all of its own: an Xvfb
# on a display number Xvfb picks itself (-displayfd), optionally a window
# manager, a private D-Bus session bus with the accessibility bus on it, a
# private HOME; every process started here is ended by its pid when the
# script ends. Source it from bash:
#
#   start_xsession [--screen WxHxD] [--wm none|openbox] [--bus] [--a11y]
#       a private HOME, then the Xvfb, the window manager, the session bus
#       and the accessibility bus, each once the one before is ready
#
# or its parts, in that order: private_home, start_xvfb [WxHxD] (stop_xvfb),
# start_window_manager NAME [ARGS...] (start_openbox), start_session_bus,
# start_a11y_bus.
# isolate_environment NAME... first clears every variable of the caller's
# but PATH and the ones named. Then the waits, each for the event it names
# with a generous limit: wait_window, wait_managed, wait_registry,
# eventually, wait_painted, repainted, viewable; active, on_top, stacking,
# lies_above for the focus and the stacking order; client_geometry for
# where a window is. For the program under test: process_alive, wait_ended
# and expect_normal_end (Escape ends it with status 0).

set -euo pipefail

# How long the waits below last, in tenths of a second: for a window
# manager, a window or a process to appear, and for a change. A test whose
# programs start slower (Wine) sets longer ones before sourcing this.
: "${e2e_window_wait:=100}" "${e2e_change_wait:=50}"

e2e_pids=()
e2e_tmp=$(mktemp -d)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A process counts as ended once it is gone or a zombie. Its state is read
# once: a child of this shell that ends is reaped by bash at any moment, and
# a look that found the file and then could not read it (a failed read in a
# pipeline that pipefail reports) would tell a process that has just ended
# as still running.
process_alive() {
  local stat state
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  state=${stat##*) }
  [ -n "$stat" ] && [ "${state:0:1}" != Z ]
}

# wait_ended PID: waits for the process to end, as long as for a window.
wait_ended() {
  for _ in $(seq "$e2e_window_wait"); do
    process_alive "$1" || return 0
    sleep 0.1
  done
  ! process_alive "$1"
}

# Ends every process started here, by its pid. The buses' services are not
# this shell's children: each is waited for until it is gone, and killed
# outright if it does not go.
end_started() {
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${e2e_pids[@]}"; do
    for _ in $(seq 50); do process_alive "$pid" || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  e2e_pids=()
  wait 2>/dev/null || true
}

# A process that has ended and been waited for: its pid is no longer ours.
forget_pid() {
  local kept=() pid
  for pid in "${e2e_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  e2e_pids=("${kept[@]}")
}

e2e_cleanup() {
  end_started
  rm -rf "$e2e_tmp"
}
trap e2e_cleanup EXIT

# Clears the environment but PATH and the variables named, as a fresh login
# would have it: no display, bus, platform, style or setting of the
# caller's leaks in.
isolate_environment() {
  local name keep
  for name in $(compgen -e); do
    [ "$name" = PATH ] && continue
    for keep in "$@"; do [ "$name" = "$keep" ] && continue 2; done
    unset "$name"
  done
}

# A HOME, XDG folders and a runtime folder of the script's own, so that no
# setting leaks in or out: dconf and the bus sockets go there too.
private_home() {
  export HOME="$e2e_tmp/home" XDG_CONFIG_HOME="$e2e_tmp/home/.config"
  export XDG_CACHE_HOME="$e2e_tmp/home/.cache" XDG_DATA_HOME="$e2e_tmp/home/.local/share"
  export XDG_STATE_HOME="$e2e_tmp/home/.local/state" XDG_RUNTIME_DIR="$e2e_tmp/runtime"
  export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # openbox's title bar is as tall as its font, and "sans" follows the fonts
  # the machine has (with Noto installed a title bar was 22 px, not 20): the
  # frame, and so the scale at which the drill fits, must not.
  if [ -r /etc/xdg/openbox/rc.xml ]; then
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    sed 's|<name>sans</name>|<name>DejaVu Sans</name>|' /etc/xdg/openbox/rc.xml \
      >"$XDG_CONFIG_HOME/openbox/rc.xml"
  fi
}

# Starts Xvfb (screen WxHxD, 1280x1024x24 by default) and exports DISPLAY
# once it accepts connections; its pid is in xvfb_pid. -noreset: by default
# the server starts over whenever its last client leaves, and refuses or
# drops the clients that connect meanwhile; on a busy machine a window
# manager or the program coming just then failed to open the display.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u "$e2e_tmp/displayfd.XXXXXX")
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fifo" 2>"$e2e_tmp/xvfb.log" &
  xvfb_pid=$!
  e2e_pids+=("$xvfb_pid")
  read -r -t 30 number <"$fifo" || fail "Xvfb did not start: $(cat "$e2e_tmp/xvfb.log")"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# What became of the Xvfb, for a failure's message.
xvfb_state() {
  [ -n "${xvfb_pid:-}" ] || return 0
  if process_alive "$xvfb_pid"; then echo " (Xvfb on $DISPLAY runs)"; else echo " (Xvfb on $DISPLAY has ended: $(cat "$e2e_tmp/xvfb.log"))"; fi
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  forget_pid "$xvfb_pid"
  xvfb_pid=
  unset DISPLAY
}

# The window the running window manager announces itself by (EWMH): the
# root names it, and it names itself. The root's property outlives a
# window manager that has ended; the window does not.
wm_check_window() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -nE 's/.*window id # (0x[0-9a-f]+).*/\1/p')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "# $id\$" && echo "$id"
}

# Starts a window manager and waits until it is ready: it has claimed the
# screen with its own check window, not one of a window manager before it,
# and (openbox) named its theme. openbox claims the screen first, then
# loads its theme and fonts, and answers nobody meanwhile: on a busy machine
# for longer than a program waits for the frame it asks about at its start.
# NAME is none (nothing is started) or openbox; ARGS go to it (e.g.
# --replace). Its pid is in wm_pid.
start_window_manager() {
  local name=$1 before='' command
  shift
  case "$name" in
    none) wm_pid=; return 0 ;;
    openbox) command=(openbox --sm-disable) ;;
    *) fail "start_window_manager: no window manager «$name» here (none, openbox)" ;;
  esac
  # Only where one ran before: a client that comes and goes while no other
  # holds the server would make an Xvfb without -noreset start over.
  if [ -n "${wm_pid:-}" ]; then
    before=$(wm_check_window) || true
    xprop -root -remove _OB_THEME 2>/dev/null || true
  fi
  "${command[@]}" "$@" >"$e2e_tmp/$name.log" 2>&1 &
  wm_pid=$!
  e2e_pids+=("$wm_pid")
  local now
  for _ in $(seq "$e2e_window_wait"); do
    now=$(wm_check_window) || true
    [ -n "$now" ] && [ "$now" != "$before" ] && xprop -root _OB_THEME 2>/dev/null | grep -q = &&
      return 0
    process_alive "$wm_pid" || break
    sleep 0.1
  done
  fail "$name did not start: $(cat "$e2e_tmp/$name.log")$(xvfb_state)"
}

start_openbox() { start_window_manager openbox "$@"; }

# Whether the running window manager has taken in window WINDOW: its parent
# is a frame made by the window manager (the X client of its check window:
# with Xvfb's 256 clients, the id's bits above the 21st), not the root or
# the frame of a window manager that is going; and it is in the stacking
# order. For window managers that frame their clients, as openbox does.
managed() {
  local check parent
  check=$(wm_check_window) || return 1
  parent=$(xwininfo -tree -id "$1" 2>/dev/null | sed -nE 's/^ *Parent window id: (0x[0-9a-f]+).*/\1/p')
  [ -n "$parent" ] && [ $((parent >> 21)) -eq $((check >> 21)) ] &&
    stacking 2>/dev/null | grep -qx "$(($1))"
}

wait_managed() {
  for _ in $(seq "$e2e_window_wait"); do
    managed "$1" && return 0
    sleep 0.1
  done
  fail "the window manager did not take in window $1"
}

# Starts a private D-Bus session bus and exports its address. The services
# it starts (the accessibility bus) write to session-bus.log.
start_session_bus() {
  local fifo address
  fifo=$(mktemp -u "$e2e_tmp/bus.XXXXXX")
  mkfifo "$fifo"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" \
    >>"$e2e_tmp/session-bus.log" 2>&1 &
  e2e_pids+=("$!")
  read -r -t 30 address <"$fifo" || fail "the session bus did not start: $(cat "$e2e_tmp/session-bus.log")"
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# bus_owner NAME GDBUS-BUS-OPTIONS...: the pid of the process owning NAME.
bus_owner() {
  local name=$1
  shift
  gdbus call "$@" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
    sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p' || true
}

# Starts the accessibility bus on the session bus (asking for its address
# starts it), so that a program finds it at once instead of starting it
# itself; sets a11y_bus_address. Its launcher and its bus daemon are
# ended with the rest.
start_a11y_bus() {
  local reply launcher daemon
  reply=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress) || fail "the accessibility bus did not start"
  a11y_bus_address=$(sed -nE "s/^\('(.*)',\)$/\1/p" <<<"$reply")
  [ -n "$a11y_bus_address" ] || fail "no address of the accessibility bus in: $reply"
  launcher=$(bus_owner org.a11y.Bus --session)
  daemon=$(bus_owner org.freedesktop.DBus --address "$a11y_bus_address")
  [ -n "$launcher" ] && [ -n "$daemon" ] || fail "cannot tell the accessibility bus's processes"
  e2e_pids+=("$launcher" "$daemon")
}

# Waits for the AT-SPI registry, which the first program to register
# starts; PID is that program, ended early if it ends (LOG says why).
#   wait_registry PID LOG
wait_registry() {
  local registry
  for _ in $(seq "$e2e_window_wait"); do
    registry=$(bus_owner org.a11y.atspi.Registry --address "$a11y_bus_address")
    [ -n "$registry" ] && { e2e_pids+=("$registry"); return 0; }
    process_alive "$1" || fail "the program ended at the start: $(cat "$2")"
    sleep 0.1
  done
  fail "the AT-SPI registry did not start"
}

#   start_xsession [--screen WxHxD] [--wm none|openbox] [--bus] [--a11y]
start_xsession() {
  local screen=1280x1024x24 wm=none bus='' a11y=''
  while [ $# -gt 0 ]; do
    case "$1" in
      --screen) screen=$2; shift 2 ;;
      --wm) wm=$2; shift 2 ;;
      --bus) bus=1; shift ;;
      --a11y) bus=1 a11y=1; shift ;;
      *) fail "start_xsession: unknown option $1" ;;
    esac
  done
  private_home
  start_xvfb "$screen"
  start_window_manager "$wm"
  [ -z "$bus" ] || start_session_bus
  [ -z "$a11y" ] || start_a11y_bus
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

# viewable WINDOW: waits until the window is mapped and viewable.
viewable() { eventually bash -c "xwininfo -id $1 | grep -q 'Map State: IsViewable'"; }

# client_geometry WINDOW: "X Y WIDTH HEIGHT" of its client area on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                           /^  Width:/{w=$2} /^  Height:/{h=$2} END{print x, y, w, h}'
}

# A digest of what the screen shows in GEOMETRY (WxH+X+Y).
region_sum() { import -window root -crop "$1" -depth 8 rgb:- | md5sum; }
region_differs() { [ "$(region_sum "$1")" != "$2" ]; }
# Waits until the screen in GEOMETRY differs from BEFORE (a region_sum of
# it): the program has repainted it.
#   repainted GEOMETRY BEFORE
repainted() { eventually region_differs "$1" "$2"; }

# Waits until window WINDOW shows its white background in the 4 x 4 device
# pixels from X,Y (its own coordinates): its first paint has reached the
# screen. Before that it shows what lay there, which is never a white block
# (X's root pattern has a black pixel in every row of four).
#   wait_painted WINDOW X Y
wait_painted() {
  local ox oy
  read -r ox oy _ <<<"$(client_geometry "$1")"
  for _ in $(seq "$e2e_window_wait"); do
    [ "$(import -window root -crop "4x4+$((ox + $2))+$((oy + $3))" -depth 8 txt:- |
      sed -nE 's/^[0-9]+,[0-9]+: \(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p' | sort -u)" = 255,255,255 ] && return 0
    sleep 0.1
  done
  fail "window $1 was not painted (no white at $2,$3)"
}

# Whether window $1 is the window manager's active one.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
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

# expect_normal_end WHAT [HOW]: Escape ends the program under test (app_pid,
# a child of this shell, whose window is main and whose messages are in
# app_log, by default $e2e_tmp/err) with status 0. HOW sends the key:
#   (by default) to main given the X focus directly, which works under any
#                window manager or none (twm takes no activation requests)
#   --activate   to main activated through the window manager
#   --typed      where the focus already is (a test that has checked it; Wine,
#                which gives its windows the focus itself)
#   --window     to main itself, focused or not (no seat under a headless weston)
# shellcheck disable=SC2154  # app_pid and main are the test's
expect_normal_end() {
  local what=$1 status=0
  case ${2:-} in
    '') xdotool windowfocus --sync "$main" key Escape ;;
    --activate) xdotool windowactivate --sync "$main" key Escape ;;
    --typed) xdotool key Escape ;;
    # Only the press: the window is gone before a release could follow.
    --window) xdotool keydown --window "$main" Escape ;;
    *) fail "expect_normal_end: no way of sending the key called $2" ;;
  esac
  wait_ended "$app_pid" || fail "$what: Escape did not end the program"
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: status $status after Escape ($(cat "${app_log:-$e2e_tmp/err}"))"
}
