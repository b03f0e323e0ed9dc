#!/usr/bin/env bash
# Starts that go wrong: each gives one clear line and status 1, or the drill
# runs normally (its window comes up and Escape ends it with status 0);
# never an abort or a core dump.
#   bad_starts.sh SREDNEE
source "$(dirname "$0")/../../testkit/xsession.sh"

srednee=$1
ulimit -c 0

# Runs the program with the given environment changes; checks status 1 and
# exactly one line on stderr that starts with "srednee:".
expect_one_line() {
  local what=$1; shift
  local status=0
  env "$@" "$srednee" 2>"$e2e_tmp/err" || status=$?
  [ "$status" -eq 1 ] || fail "$what: status $status, expected 1 ($(cat "$e2e_tmp/err"))"
  [ "$(wc -l <"$e2e_tmp/err")" -eq 1 ] || fail "$what: expected one line, got: $(cat "$e2e_tmp/err")"
  grep -q '^srednee: ' "$e2e_tmp/err" || fail "$what: unexpected message: $(cat "$e2e_tmp/err")"
  echo "ok: $what: $(cat "$e2e_tmp/err")"
}

# Runs the program with the given environment changes on the Xvfb; checks
# that its window comes up and that Escape ends it with status 0.
expect_normal_run() {
  local what=$1; shift
  env "$@" "$srednee" 2>"$e2e_tmp/err" &
  local pid=$!
  local id
  # By process: under a broken locale the window's old-style name is garbled.
  id=$(wait_window --pid "$pid")
  xdotool windowactivate --sync "$id" key Escape
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: status $status after Escape ($(cat "$e2e_tmp/err"))"
  echo "ok: $what runs normally"
}

expect_one_line "no display" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_one_line "a display that refuses the connection" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711

start_xvfb 1280x1024x24
start_openbox
private_home

expect_normal_run "an unusable locale" LC_ALL=xx_YY
expect_normal_run "a missing HOME" HOME="$e2e_tmp/no-such-home"
# Root may write anywhere; /proc takes no new folders from anyone.
expect_normal_run "a read-only HOME" HOME=/proc XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME=
expect_normal_run "no HOME at all" -u HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME

# The display goes away while the program runs.
"$srednee" 2>"$e2e_tmp/err" &
pid=$!
wait_window --pid "$pid" >/dev/null
kill "$xvfb_pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "display gone: status $status ($(cat "$e2e_tmp/err"))"
grep -v XDG_RUNTIME_DIR "$e2e_tmp/err" >"$e2e_tmp/err2" || true
[ "$(wc -l <"$e2e_tmp/err2")" -eq 1 ] || fail "display gone: expected one line: $(cat "$e2e_tmp/err2")"
echo "ok: display gone: $(cat "$e2e_tmp/err2")"
echo "passed"
