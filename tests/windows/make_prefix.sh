#!/usr/bin/env bash
# Makes the Wine prefix that the Windows tests start from (each test works
# on a copy of its own): a 64-bit prefix without Mono and Gecko, which the
# program does not use, with the fonts a school PC has. Wine has no Arial:
# Liberation Sans, of the same metrics, is registered as its replacement,
# as fontconfig does on Linux; Tahoma is Wine's own (fonts-wine), copied
# into the prefix's Fonts folder and registered there like a Windows font.
#   make_prefix.sh DEST
set -euo pipefail
dest=$1
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
export WINEPREFIX=$dest WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No X server is needed for this, and none must be touched.
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT

wineboot --init >"$dest.log" 2>&1 || { cat "$dest.log" >&2; exit 1; }
wineserver -w

fonts=$dest/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
cat >"$dest/fonts.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]
"Tahoma (TrueType)"="tahoma.ttf"
"Tahoma Bold (TrueType)"="tahomabd.ttf"
REG
wine regedit /S 'Z:'"${dest//\//\\}"'\fonts.reg' >>"$dest.log" 2>&1
wineserver -w
rm "$dest/fonts.reg"
grep -q '"Arial"="Liberation Sans"' "$dest/user.reg" || { echo "make_prefix.sh: the font replacement was not registered" >&2; exit 1; }
echo "Wine prefix ready: $dest"
