#!/usr/bin/env bash
# desktop-entry.sh FILE.desktop
# desktop-file-validate exits 0 on some errors and on every warning, so its
# report is read as well: any line that mentions an error or a warning fails,
# and so does a hint: the one about a missing main category means the entry
# would not show up under Education.
set -uo pipefail
file=$1
command -v desktop-file-validate >/dev/null ||
  { echo "desktop-file-validate is missing: run scripts/install-deps.sh package" >&2; exit 1; }
[ -f "$file" ] || { echo "no such file: $file" >&2; exit 1; }

report=$(desktop-file-validate "$file" 2>&1)
rc=$?
[ -n "$report" ] && printf '%s\n' "$report"
if [ $rc -ne 0 ] || grep -qiE 'error|warning|hint:' <<<"$report"; then
  echo "FAIL: $file is not a clean desktop entry (exit status $rc)" >&2
  exit 1
fi
echo "ok: $file"
