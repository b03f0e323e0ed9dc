#!/usr/bin/env bash
# What the Windows program is as a file: a 64-bit GUI program (no console
# window), importing only DLLs that every Windows has (Qt, libjpeg, the C++
# runtime and the threads library linked in), with its icon, manifest and
# version information as resources; the zip holds the same file.
# Qt's Russian texts, from the build machine's translations, are in it whole.
#   pe_checks.sh SREDNEE_EXE ZIP QTBASE_RU_QM
set -euo pipefail
exe=$(realpath "$1") zip=$(realpath "$2") qm=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

headers=$tmp/headers
x86_64-w64-mingw32-objdump -p "$exe" >"$headers"
grep -q 'file format pei-x86-64' "$headers" || fail "not a 64-bit PE file"
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' "$headers" ||
  fail "not a GUI program: $(grep '^Subsystem' "$headers")"
echo "ok: 64-bit, $(grep '^Subsystem' "$headers" | sed 's/.*(\(.*\))/\1/') subsystem"

# The DLLs of Windows itself that a static Qt 6 program may import: Qt 6
# runs on Windows 10 and 11, which also have the API sets (api-ms-win-*)
# and the shell's scaling library.
windows_dlls=" advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll
  dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll
  setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll
  winmm.dll ws2_32.dll wtsapi32.dll api-ms-win-core-synch-l1-2-0.dll
  api-ms-win-core-winrt-l1-1-0.dll api-ms-win-core-winrt-string-l1-1-0.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$headers" | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || fail "no imported DLLs found"
for dll in $imports; do
  [[ " $(echo $windows_dlls) " == *" $dll "* ]] || fail "imports $dll, which is not part of Windows"
done
echo "ok: imports only Windows' own DLLs: $(echo $imports)"

resources=$(wrestool --list "$exe")
grep -q -- '--type=14 ' <<<"$resources" || fail "no icon group resource"
grep -q -- '--type=3 ' <<<"$resources" || fail "no icon image resource"
grep -q -- '--type=16 ' <<<"$resources" || fail "no version information"
grep -q -- '--type=24 ' <<<"$resources" || fail "no manifest"
# The icon as Explorer takes it: the first icon group, at 16 to 256 px.
wrestool -x --type=14 "$exe" >"$tmp/icon.ico"
sizes=$(icotool -l "$tmp/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "icon sizes are: $sizes"
echo "ok: icon at ${sizes}px"
# Version strings are UTF-16 in the resource.
wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c >"$tmp/version.txt" 2>/dev/null || true
for text in "Среднее арифметическое" "srednee.exe" "$(sed -n 's/^project(srednee VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"; do
  grep -qF "$text" "$tmp/version.txt" || fail "the version information lacks \"$text\""
done
echo "ok: version information names the program and its version"
wrestool -x --raw --type=24 "$exe" | grep -q 'Microsoft.Windows.Common-Controls' ||
  fail "the manifest asks for no common controls"
echo "ok: the manifest asks for version 6 of the common controls"

# No build machine in the file: no symbols, no source paths.
grep -q 'debug' <(x86_64-w64-mingw32-objdump -h "$exe" | awk '{print $2}') && fail "debug sections left in"
! grep -qa "$(cd "$(dirname "$0")/../.." && pwd)" "$exe" || fail "the source path is in the file"
echo "ok: no debug sections, no source path"

python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read() not in open(sys.argv[1], "rb").read())' \
  "$exe" "$qm" || fail "Qt's Russian texts ($qm) are not built in"
echo "ok: Qt's Russian texts built in ($(stat -c %s "$qm") bytes)"

(cd "$tmp" && cmake -E tar xf "$zip")
cmp -s "$tmp/srednee.exe" "$exe" || fail "the zip's srednee.exe is not the program"
[ -f "$tmp/LICENSE.txt" ] || fail "the zip has no licence"
echo "ok: the zip holds the program and the licence"
echo "srednee.exe: $(stat -c %s "$exe") bytes, zip $(stat -c %s "$zip") bytes"
