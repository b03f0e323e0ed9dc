#!/usr/bin/env bash
# The options the program answers itself, --help and --version: on stdout,
# status 0, before Qt starts (so without a display), wherever they stand
# among Qt's options; the help and the manual page name the same options.
# Any other option is Qt's: without a display the start fails as usual.
#   command_line.sh SREDNEE MANPAGE VERSION
set -uo pipefail
srednee=$1 manpage=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the program with no display at all; sets $status, fills out and err.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$srednee" "$@" \
    >"$tmp/out" 2>"$tmp/err" || status=$?
}

# arguments | status | first line of stdout | first line of stderr
cases=(
  "--version|0|srednee $version|"
  "--help|0|Usage: srednee [OPTION]...|"
  "-platform xcb --version|0|srednee $version|"
  "--version --help|0|srednee $version|"
  "--help -platform xcb|0|Usage: srednee [OPTION]...|"
  "--helpme|1||srednee: cannot open a window: no X display (DISPLAY is not set)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r arguments want_status want_out want_err <<<"$c"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  got_out=$(head -n1 "$tmp/out") got_err=$(head -n1 "$tmp/err")
  if [ "$status" != "$want_status" ] || [ "$got_out" != "$want_out" ] || [ "$got_err" != "$want_err" ]; then
    fail "srednee $arguments: status $status, stdout '$got_out', stderr '$got_err';" \
         "expected $want_status, '$want_out', '$want_err'"
  else
    echo "ok: srednee $arguments"
  fi
done

# An answer that cannot be written is no success.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$srednee" --version >/dev/full 2>"$tmp/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -q '^srednee: ' "$tmp/err"; then
  fail "--version into a full disk: status $status, stderr '$(cat "$tmp/err")'"
else
  echo "ok: --version into a full disk: $(cat "$tmp/err")"
fi

# The options as the help lists them, and as the manual page's OPTIONS do.
run --help
in_help=$(sed -n 's/^  \(--[a-z-]*\).*/\1/p' "$tmp/out" | sort)
in_manual=$(sed -n '/^\.SH OPTIONS/,/^\.SH /s/^\.B \\-\\-\([a-z-]*\)$/--\1/p' "$manpage" | sort)
if [ -z "$in_help" ] || [ "$in_help" != "$in_manual" ]; then
  fail "the help lists '$(echo $in_help)', the manual page '$(echo $in_manual)'"
else
  echo "ok: the help and the manual page both list $(echo $in_help)"
fi

exit $((failures > 0))
