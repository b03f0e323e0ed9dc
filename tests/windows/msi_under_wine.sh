#!/usr/bin/env bash
# The MSI as a school's administrator uses it, under Wine in a private copy
# of the prepared prefix: `msiexec /i srednee-<version>.msi /qn` installs
# without a question into Program Files with a Start menu entry
# «Среднее арифметическое»; the program starts from that entry and Escape
# ends it; `msiexec /x ... /qn` removes it, and neither a file nor a
# registry value of it is left.
#   msi_under_wine.sh MSI PREFIX SCREENSHOT_DIR
source "$(dirname "$0")/wine_session.sh"

msi=$(realpath "$1") template=$2 shots=$3
mkdir -p "$shots"
# No menu entries of the Linux desktop for the Windows shortcut.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

start_wine_session "$template"
regional_settings ru_RU.UTF-8

drive_c=$WINEPREFIX/drive_c
# The prefix as it is, files and registry, once Wine has settled the locale.
snapshot() {
  wineserver -w
  find "$drive_c" -path "$drive_c/users/*/Temp" -prune -o -print | sort >"$e2e_tmp/$1.files"
  cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | grep -v '^#time' |
    sed 's/^\(\[.*\]\) [0-9]*$/\1/' >"$e2e_tmp/$1.reg"
}
wine reg query 'HKCU\Control Panel\International' >/dev/null 2>&1
snapshot before

status=0
wine msiexec /i "Z:${msi//\//\\}" /qn || status=$?
[ "$status" -eq 0 ] || fail "msiexec /i /qn ended with status $status"
wineserver -w
exe="$drive_c/Program Files/Srednee/srednee.exe"
[ -f "$exe" ] || fail "no srednee.exe in Program Files\\Srednee"
cmp -s "$exe" "$(dirname "$msi")/srednee.exe" || fail "the installed srednee.exe is not the program built"
# Wine puts an all-users entry in the user's Start menu; Windows in ProgramData.
lnk=$(find "$drive_c" -path '*/Start Menu/Programs/Среднее арифметическое.lnk' | head -n 1)
[ -n "$lnk" ] || fail "no Start menu entry «Среднее арифметическое»"
# Wine's registry files write what is not ASCII as \x escapes.
reg_name=$(python3 -c 'import sys; print("".join(c if ord(c) < 128 else "\\x%x" % ord(c) for c in sys.argv[1]))' \
  'Среднее арифметическое')
grep -aqF "\"DisplayName\"=\"$reg_name\"" "$WINEPREFIX/system.reg" || fail "not listed among the installed programs"
echo "ok: installed silently: Program Files\\Srednee\\srednee.exe, Start menu: ${lnk#"$drive_c/"}"

# Started from the Start menu entry, as a pupil starts it.
wine start /unix "$lnk"
main=$(wait_window --name '^Коллекция программ к уроку$')
viewable "$main" || fail "the installed program's window is not viewable"
sleep 1
read -r ox oy _ <<<"$(client_geometry "$main")"
import -window root -crop "980x680+$ox+$oy" "$shots/windows-installed.png"
xdotool windowactivate --sync "$main" key Escape
eventually bash -c "! xdotool search --onlyvisible --name '^Коллекция программ к уроку\$' >/dev/null 2>&1" ||
  fail "Escape did not end the installed program"
echo "ok: the installed program started from the Start menu entry; Escape ended it"

snapshot installed
status=0
wine msiexec /x "Z:${msi//\//\\}" /qn || status=$?
[ "$status" -eq 0 ] || fail "msiexec /x /qn ended with status $status"
snapshot after
# Windows Installer keeps its own folder (C:\Windows\Installer) once made.
added=$(comm -13 "$e2e_tmp/before.files" "$e2e_tmp/after.files" | grep -v "^$drive_c/windows/Installer\$" || true)
[ -z "$added" ] || fail "files left after uninstalling: $added"
# Nothing in the registry names the program, its product, upgrade or
# component codes, as they are or packed the way Windows Installer keys
# them (Wine itself adds device entries once a window was shown, so the
# registry is searched rather than compared).
codes=$( { msiinfo export "$msi" Property | awk -F'\t' '$1 == "ProductCode" || $1 == "UpgradeCode" {print $2}'
  msiinfo export "$msi" Component | awk -F'\t' 'NR > 3 {print $2}'; } | tr -d '\r')
[ "$(wc -l <<<"$codes")" -ge 4 ] || fail "the MSI's codes were not read: $codes"
packed=$(python3 -c '
import sys
for code in sys.argv[1:]:
    h = code.strip("{}").replace("-", "")
    parts = [h[0:8], h[8:12], h[12:16]] + [h[i:i + 2] for i in range(16, 32, 2)]
    print("".join(p[::-1] for p in parts))' $codes)
# The search would find them: installed, the product is there packed.
grep -aiqF "$(head -n 1 <<<"$packed")" "$e2e_tmp/installed.reg" || fail "the packed product code is not where it was looked for"
for needle in srednee "$reg_name" $codes $packed; do
  ! grep -aiqF -e "$needle" "$e2e_tmp/after.reg" || fail "the registry still holds $needle"
done
echo "ok: uninstalled silently; no file and no registry value left"
