#!/usr/bin/env bash
# installed-tree.sh BUILD_DIR STAGE_DIR APP_ID
# Installs the build into STAGE_DIR under /usr, as the package does, checks
# that every file lands where the desktop looks for it, and validates the
# installed tree the way a software centre reads it.
set -uo pipefail
build=$1 stage=$2 id=$3
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null ||
  { echo "FAIL: cmake --install into $stage failed" >&2; exit 1; }

status=0
expected=(
  usr/bin/srednee
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/48x48/apps/$id.png"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/srednee.1.gz
  usr/share/doc/srednee/copyright
  usr/share/doc/srednee/changelog.gz
)
for f in "${expected[@]}"; do
  [ -f "$stage/$f" ] || { echo "FAIL: not installed: /$f" >&2; status=1; }
done
[ -x "$stage/usr/bin/srednee" ] || { echo "FAIL: /usr/bin/srednee is not executable" >&2; status=1; }

# The menu entry starts the program by name and shows the icon by the same
# id, so both must resolve inside the installed tree.
desktop="$stage/usr/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$stage/usr/bin/$exec_name" ] ||
    { echo "FAIL: Exec=$exec_name is not in /usr/bin" >&2; status=1; }
  [ "$icon_name" = "$id" ] ||
    { echo "FAIL: Icon=$icon_name, the icons are installed as $id" >&2; status=1; }
  bash "$here/desktop-entry.sh" "$desktop" || status=1
fi
png="$stage/usr/share/icons/hicolor/48x48/apps/$id.png"
if [ -f "$png" ] && command -v file >/dev/null; then
  file -b "$png" | grep -q '48 x 48' ||
    { echo "FAIL: $png is not 48 x 48: $(file -b "$png")" >&2; status=1; }
fi

report=$(appstreamcli validate-tree --no-net --pedantic "$stage" 2>&1)
rc=$?
printf '%s\n' "$report"
if [ $rc -ne 0 ] || grep -qE '^[[:space:]]*[EWI]: ' <<<"$report"; then
  echo "FAIL: appstreamcli validate-tree reports errors, warnings or infos (exit status $rc)" >&2
  status=1
fi
exit $status
