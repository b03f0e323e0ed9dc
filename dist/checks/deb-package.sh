#!/usr/bin/env bash
# deb-package.sh BUILD_DIR OUT_DIR
# Builds the .deb with cpack, as an admin would, then checks its control
# fields and runs lintian on it: errors and warnings fail.
set -uo pipefail
build=$1 out=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing: run scripts/install-deps.sh package" >&2; exit 1; }
done

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
  { cat "$out.log"; echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$out"/srednee_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
  { cat "$out.log"; echo "FAIL: expected one srednee_*.deb in $out" >&2; exit 1; }
deb=${debs[0]}
echo "built $deb"

status=0
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# shlibdeps must have found Qt; the font has to be there by hand.
for needed in libqt6widgets6 libc6 fonts-liberation2; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" ||
    { echo "FAIL: Depends lacks $needed" >&2; status=1; }
done
# The Wayland platform is only suggested; X11's comes with Qt's Gui library.
grep -qE '(^|, )(qt6-wayland|xwayland)( |,|$)' <<<"$depends" &&
  { echo "FAIL: Depends has a Wayland package" >&2; status=1; }
suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = qt6-wayland ] || { echo "FAIL: Suggests is '$suggests'" >&2; status=1; }
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = education ] || { echo "FAIL: Section is '$section'" >&2; status=1; }

lintian --fail-on error,warning --display-info "$deb"
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: lintian reports errors or warnings (exit status $rc)" >&2; status=1; }
exit $status
