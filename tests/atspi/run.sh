#!/usr/bin/env bash
# The drill through AT-SPI, the channel screen readers use, end to end: an
# X session of its own (testkit/xsession.sh: Xvfb, with --wm a window
# manager started before the program, a private D-Bus session with the
# accessibility bus, a private HOME), the program with Qt's AT-SPI bridge
# on, and drill_over_atspi.py reading and driving it (its helpers, and any
# SCRIPT's, imported from testkit/, which is put on PYTHONPATH). Every process it
# starts is ended by its pid. In place of the test, SCRIPT (run the same
# way, with the program's pid) can read the drill: read_aloud.py prints
# what a screen reader finds.
#   run.sh [--wm none|openbox] SREDNEE [SCRIPT]
# Inside a D-Bus session of the caller's own (a Wayland test), only the
# accessibility bus, the program and the script, the program's output in
# LOGS/srednee.log:
#   run.sh --in-session SREDNEE SCRIPT LOGS
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The accessibility bus, the program, the registry it starts, then the
# script; the script's last press is the title screen's «выход», so the
# program must then end by itself, with status 0.
#   drill_over_atspi SREDNEE SCRIPT LOGS
drill_over_atspi() {
  local srednee=$1 script=$2 logs=$3 app status
  start_a11y_bus
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$srednee" >"$logs/srednee.log" 2>&1 &
  app=$!
  e2e_pids+=("$app")
  wait_registry "$app" "$logs/srednee.log"

  status=0
  # -B: nothing is written next to the scripts.
  PYTHONPATH=$here/../../testkit timeout 90 /usr/bin/python3 -B "$script" "$app" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- srednee's output:" >&2
    cat "$logs/srednee.log" >&2
    exit "$status"
  fi

  wait_ended "$app" || fail "srednee still runs after «выход»"
  status=0
  wait "$app" || status=$?
  forget_pid "$app"
  [ "$status" -eq 0 ] || fail "srednee ended with status $status: $(cat "$logs/srednee.log")"
}

if [ "${1:-}" = --in-session ]; then
  [ $# -eq 4 ] || { echo "usage: run.sh --in-session SREDNEE SCRIPT LOGS" >&2; exit 2; }
  source "$here/../../testkit/xsession.sh"
  drill_over_atspi "$2" "$3" "$4"
  exit 0
fi

wm=none
if [ "${1:-}" = --wm ]; then
  wm=${2:-}
  shift 2
fi
if [ $# -ne 1 ] && [ $# -ne 2 ]; then
  echo "usage: run.sh [--wm none|openbox] SREDNEE [SCRIPT]" >&2
  exit 2
fi
source "$here/../../testkit/xsession.sh"
srednee=$(realpath "$1")
[ -x "$srednee" ] || fail "not a program: $1"
script=$(realpath "${2:-$here/drill_over_atspi.py}")
[ -r "$script" ] || fail "no script: $2"
for tool in Xvfb dbus-daemon gdbus /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "missing: $tool (scripts/install-deps.sh installs it)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "python3-pyatspi is missing (scripts/install-deps.sh installs it)"

# From here on, of the caller's environment only the path, the locale,
# Qt's scale factor and the sanitizers' settings (the suppressions of the
# asan preset): no bus address, platform, style, theme or setting.
isolate_environment LANG LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES QT_SCALE_FACTOR \
  ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
# On a failure, what the buses and the registry said too; their complaint
# about the file limit is noise.
end_session() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -s "$e2e_tmp/session-bus.log" ]; then
    echo "--- the session bus's services:" >&2
    grep -v 'Failed to set fd limit' "$e2e_tmp/session-bus.log" >&2 || true
  fi
  e2e_cleanup
}
trap end_session EXIT
start_xsession --wm "$wm" --bus
drill_over_atspi "$srednee" "$script" "$e2e_tmp"
