#!/usr/bin/env bash
# The drill through AT-SPI, the channel screen readers use, end to end: an
# Xvfb of its own (on a display number Xvfb picks), a private D-Bus session
# with the accessibility bus started before the program, a private HOME, the
# program with Qt's AT-SPI bridge on, and drill_over_atspi.py reading and
# driving it. Every process it starts is ended by its pid. In place of the
# test, SCRIPT (run the same way, with the program's pid) can read the drill:
# read_aloud.py prints what a screen reader finds.
#   run.sh SREDNEE [SCRIPT]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A process counts as ended once it is gone or a zombie.
alive() {
  [ -r "/proc/$1/stat" ] && ! sed -E 's/^[0-9]+ \(.*\) //' "/proc/$1/stat" 2>/dev/null | grep -q '^Z'
}

pids=()
end_started() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do alive "$pid" || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}

# --- inside the private D-Bus session --------------------------------------
if [ "${1:-}" = --in-session ]; then
  srednee=$2
  script=$3
  logs=$4
  trap end_started EXIT

  # owner_pid NAME GDBUS-BUS-OPTIONS...: the pid of the process owning NAME.
  owner_pid() {
    local name=$1
    shift
    gdbus call "$@" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
      sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p' || true
  }

  # Asking for its address starts the accessibility bus, so that the program
  # finds it at once instead of starting it itself.
  reply=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress) || fail "the accessibility bus did not start"
  a11y_bus=$(sed -nE "s/^\('(.*)',\)$/\1/p" <<<"$reply")
  [ -n "$a11y_bus" ] || fail "no address of the accessibility bus in: $reply"
  launcher=$(owner_pid org.a11y.Bus --session)
  bus_daemon=$(owner_pid org.freedesktop.DBus --address "$a11y_bus")
  [ -n "$launcher" ] && [ -n "$bus_daemon" ] || fail "cannot tell the accessibility bus's processes"
  pids+=("$launcher" "$bus_daemon")

  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$srednee" >"$logs/srednee.log" 2>&1 &
  app=$!
  pids+=("$app")

  # The registry is started on demand, by the program's registration.
  for _ in $(seq 100); do
    registry=$(owner_pid org.a11y.atspi.Registry --address "$a11y_bus")
    [ -n "$registry" ] && break
    alive "$app" || fail "srednee ended at the start: $(cat "$logs/srednee.log")"
    sleep 0.1
  done
  [ -n "$registry" ] || fail "the AT-SPI registry did not start"
  pids+=("$registry")

  status=0
  # -B: nothing is written next to the scripts.
  timeout 90 /usr/bin/python3 -B "$script" "$app" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- srednee's output:" >&2
    cat "$logs/srednee.log" >&2
    exit "$status"
  fi

  # The last press was the title screen's "выход": the program ends by itself.
  for _ in $(seq 100); do alive "$app" || break; sleep 0.1; done
  alive "$app" && fail "srednee still runs after «выход»"
  app_status=0
  wait "$app" || app_status=$?
  [ "$app_status" -eq 0 ] || fail "srednee ended with status $app_status: $(cat "$logs/srednee.log")"
  exit 0
fi

# --- outside: the display, the private home, then the session ---------------
[ $# -eq 1 ] || [ $# -eq 2 ] || fail "usage: run.sh SREDNEE [SCRIPT]"
srednee=$(realpath "$1")
[ -x "$srednee" ] || fail "not a program: $1"
script=$(realpath "${2:-$here/drill_over_atspi.py}")
[ -r "$script" ] || fail "no script: $2"
for tool in Xvfb dbus-run-session gdbus /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "missing: $tool (scripts/install-deps.sh installs it)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "python3-pyatspi is missing (scripts/install-deps.sh installs it)"

tmp=$(mktemp -d)
trap 'end_started; rm -rf "$tmp"' EXIT

# From here on only the environment set here: a private HOME and XDG
# folders, and of the caller's only the path, the locale and Qt's scale
# factor. No bus address, platform, style, theme or setting of the caller's
# leaks in, and nothing the program, the buses or the registry write leaks
# out: dconf and the bus sockets go into the private runtime folder.
keep=(PATH="$PATH")
for name in LANG LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES QT_SCALE_FACTOR; do
  [ -n "${!name+set}" ] && keep+=("$name=${!name}")
done
home="$tmp/home"
isolated=(env -i "${keep[@]}" HOME="$home" XDG_CONFIG_HOME="$home/.config"
  XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
  XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$tmp/runtime"
  XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share)
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state" "$tmp/runtime"
chmod 700 "$tmp/runtime"

mkfifo "$tmp/displayfd"
"${isolated[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
pids+=("$!")
read -r -t 20 number <"$tmp/displayfd" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

status=0
"${isolated[@]}" DISPLAY=":$number" \
  dbus-run-session -- bash "${BASH_SOURCE[0]}" --in-session "$srednee" "$script" "$tmp" \
  2>"$tmp/session.log" || status=$?
# The bus daemons' complaint about their file limit is noise here.
grep -v 'Failed to set fd limit' "$tmp/session.log" >&2 || true
exit "$status"
