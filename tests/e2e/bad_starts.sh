#!/usr/bin/env bash
# Starts that go wrong: each gives one clear line and status 1, naming the
# cause, within a time limit, or the drill runs normally (its window comes
# up and Escape ends it with status 0); never an abort, a hang or a core
# dump.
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

# expect_line_naming WHAT PATTERN VAR=VALUE...: one line, as above, that
# matches PATTERN (grep -E): the cause, not only Qt's advice to reinstall.
expect_line_naming() {
  local what=$1 pattern=$2; shift 2
  expect_one_line "$what" "$@"
  grep -qE "$pattern" "$e2e_tmp/err" || fail "$what: the line does not name the cause ($pattern): $(cat "$e2e_tmp/err")"
}

# Runs the program with the given environment changes on the Xvfb; checks
# that its window comes up and that Escape ends it with status 0.
expect_normal_run() {
  local what=$1; shift
  env "$@" "$srednee" 2>"$e2e_tmp/err" &
  local app_pid=$! main
  # By process: under a broken locale the window's old-style name is garbled.
  main=$(wait_window --pid "$app_pid")
  expect_normal_end "$what" --activate
  echo "ok: $what runs normally"
}

expect_one_line "no display" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_one_line "a display that refuses the connection" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711

private_home
expect_line_naming "no X display and a garbage WAYLAND_DISPLAY" 'DISPLAY is not set.*wl_display' \
  -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=garbage
expect_line_naming "QT_QPA_PLATFORM=wayland and no compositor" 'wl_display' \
  -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
expect_line_naming "a nonsense QT_QPA_PLATFORM" 'platform plugin "nonsense"' QT_QPA_PLATFORM=nonsense

# A Wayland socket that takes the connection and never answers: the start
# ends by itself, with one line, where Qt would wait for ever.
/usr/bin/python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(os.path.join(os.environ["XDG_RUNTIME_DIR"], "mute-0"))
s.listen(8)
print("listening", flush=True)
held = []
while True:
    held.append(s.accept())
' >"$e2e_tmp/mute.out" &
e2e_pids+=("$!")
eventually grep -q listening "$e2e_tmp/mute.out" || fail "the mute socket did not start"
expect_line_naming "a Wayland display that never answers" 'did not answer within [0-9]+ s \(WAYLAND_DISPLAY=mute-0\)' \
  -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=mute-0

start_xvfb 1280x1024x24
start_openbox

expect_normal_run "an unusable locale" LC_ALL=xx_YY
expect_normal_run "a missing HOME" HOME="$e2e_tmp/no-such-home"
# Root may write anywhere; /proc takes no new folders from anyone.
expect_normal_run "a read-only HOME" HOME=/proc XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME=
expect_normal_run "no HOME at all" -u HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME

# A QT_SCALE_FACTOR that is no scale: the drill runs at the desktop's, and
# one line names the value.
for value in -1 0 inf nan abc; do
  expect_normal_run "QT_SCALE_FACTOR=$value" QT_SCALE_FACTOR=$value
  grep -v XDG_RUNTIME_DIR "$e2e_tmp/err" >"$e2e_tmp/err2" || true
  [ "$(cat "$e2e_tmp/err2")" = "srednee: QT_SCALE_FACTOR=$value is not a scale (a number above 0); ignored" ] ||
    fail "QT_SCALE_FACTOR=$value: not one line naming the value: $(cat "$e2e_tmp/err2")"
done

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

# An X server that takes the connection and never answers (stopped).
rm -f "$e2e_tmp/displayfd"  # start_xvfb makes it anew
start_xvfb 640x480x24
kill -STOP "$xvfb_pid"
expect_line_naming "an X server that never answers" "did not answer within [0-9]+ s \\(DISPLAY=$DISPLAY\\)" \
  -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
kill -CONT "$xvfb_pid"
echo "passed"
