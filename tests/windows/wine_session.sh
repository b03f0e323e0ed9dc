# shellcheck shell=bash
# Shell helpers for the tests of the Windows program under Wine, on top of
# testkit/xsession.sh: a copy of the prepared prefix (make_prefix.sh) of
# the test's own, its wineserver stopped at the end, and the regional
# settings of the prefix's user.

# A Wine program takes a second to show its first window where a Linux one
# takes a tenth, and on a busy two-core machine several times that; so do
# the window manager and Wine's own first start. Thirty seconds for a
# window, fifteen for a change, where the X tests wait ten and five.
e2e_window_wait=300 e2e_change_wait=150
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/xsession.sh"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Copies TEMPLATE into the test's temporary folder and exports WINEPREFIX.
private_prefix() {
  [ -d "$1/drive_c" ] || fail "no Wine prefix at $1 (made by make_prefix.sh)"
  cp -a "$1" "$e2e_tmp/prefix"
  export WINEPREFIX=$e2e_tmp/prefix
}

# The session a test of the program starts in: an Xvfb with openbox, a
# private HOME and a private copy of the prefix TEMPLATE.
#   start_wine_session TEMPLATE
start_wine_session() {
  start_xvfb 1280x1024x24
  start_openbox
  private_home
  private_prefix "$1"
}

wine_cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  e2e_cleanup
}
trap wine_cleanup EXIT

# The user's regional settings as Wine takes them: the format from the
# Unix locale of the process (LC_ALL), with the Control Panel's override of
# the decimal separator when one is given. Wine re-reads them at each start
# of its server.
#   regional_settings LOCALE [DECIMAL_SEPARATOR]
regional_settings() {
  wineserver -k 2>/dev/null || true
  wineserver -w
  export LC_ALL=$1
  if [ -n "${2:-}" ]; then
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d "$2" /f >/dev/null 2>&1
  fi
}

# The id of the visible X window of a Windows program whose title is
# matched by REGEX.
wine_window() { wait_window --name "$1"; }
