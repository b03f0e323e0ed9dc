#!/usr/bin/env bash
# Checks the package the way a school's admin gets it, on this machine, and
# leaves the machine as it was:
#   1. clones the repository afresh and builds the .deb there with the
#      README's command (./dev.sh package);
#   2. installs it with `apt install ./build/default/srednee_*.deb`;
#   3. validates the installed menu entry and AppStream metadata
#      (desktop-file-validate, appstreamcli) and runs lintian on the .deb,
#      printing each tool's report as it stands;
#   4. runs the installed /usr/bin/srednee through the screen-reader test
#      (tests/atspi/run.sh), which starts its own Xvfb and buses;
#   5. removes the package again (apt remove), also when a step failed.
# It installs system-wide, so it is not part of the test suite. It needs root
# (or sudo) and refuses to run when srednee is installed already.
#   scripts/check-installed-package.sh [REPOSITORY [CLONE_DIR]]
# REPOSITORY defaults to the one this script is in; CLONE_DIR, which must
# not exist yet, to a new temporary folder (removed afterwards).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=${1:-$(git -C "$here" rev-parse --show-toplevel)}
app_id=io.github.srednee.Srednee

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$here/as_root.sh"

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' srednee 2>/dev/null || true)" = installed ]
}

installed && fail "srednee is installed already; remove it first (apt remove srednee)"

if [ $# -ge 2 ]; then
  clone=$2
  [ -e "$clone" ] && fail "$clone exists already"
  remove_clone=false
else
  clone=$(mktemp -d)/srednee
  remove_clone=true
fi

we_installed=false
finish() {
  local status=$?
  if $we_installed; then
    echo "== apt remove -y srednee"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq srednee >/dev/null ||
      { echo "FAIL: could not remove srednee" >&2; status=1; }
    if installed || [ -e /usr/bin/srednee ]; then
      echo "FAIL: srednee is still installed" >&2
      status=1
    else
      echo "removed: $(dpkg-query -W -f='${db:Status-Abbrev}' srednee 2>/dev/null || echo 'not known to dpkg')"
    fi
  fi
  $remove_clone && rm -rf "$(dirname "$clone")"
  exit $status
}
trap finish EXIT

echo "== git clone $repo $clone && ./dev.sh package"
git clone -q "$repo" "$clone"
echo "commit $(git -C "$clone" rev-parse --short HEAD)"
(cd "$clone" && ./dev.sh package) >"$clone.package.log" 2>&1 ||
  { tail -n 30 "$clone.package.log"; fail "./dev.sh package failed"; }
debs=("$clone"/build/default/srednee_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $clone/build/default"
deb=${debs[0]}
echo "built $(basename "$deb")"

status=0
echo "== lintian $(basename "$deb")"
lintian --display-info "$deb" || status=1
echo "(lintian exit status $status)"

# What apt brings in besides the package itself: nothing, when the build
# machine already has the libraries and the font.
before=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' | awk '$2 == "installed" {print $1}')
echo "== apt install ./build/default/$(basename "$deb")"
we_installed=true
(cd "$clone" && as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "./build/default/$(basename "$deb")") >"$clone.apt.log" 2>&1 ||
  { cat "$clone.apt.log"; fail "apt install failed"; }
installed || fail "apt did not install srednee"
after=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' | awk '$2 == "installed" {print $1}')
echo "installed: $(comm -13 <(sort <<<"$before") <(sort <<<"$after") | tr '\n' ' ')"
dpkg -L srednee | while read -r path; do [ -f "$path" ] && echo "  $path"; done

desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
echo "== desktop-file-validate $desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -n "$report" ] && printf '%s\n' "$report"
grep -qiE 'error|warning|hint:' <<<"$report" && status=1
echo "(desktop-file-validate: ${report:-no output})"

echo "== appstreamcli validate --no-net $metainfo"
appstreamcli validate --no-net "$metainfo" || status=1

echo "== menu entry"
grep -E '^(Name|Name\[ru\]|Exec|Icon|Categories)=' "$desktop"
for icon in 48x48/apps/$app_id.png scalable/apps/$app_id.svg; do
  [ -f "/usr/share/icons/hicolor/$icon" ] || { echo "FAIL: no icon $icon" >&2; status=1; }
done
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$(command -v "${exec_line%% *}")" = /usr/bin/srednee ] ||
  { echo "FAIL: the menu entry runs '$exec_line', not /usr/bin/srednee" >&2; status=1; }

echo "== tests/atspi/run.sh /usr/bin/srednee"
LC_ALL=ru_RU.UTF-8 bash "$clone/tests/atspi/run.sh" /usr/bin/srednee || status=1

[ $status -eq 0 ] && echo "== the installed package passed" || echo "FAIL: see above" >&2
exit $status
