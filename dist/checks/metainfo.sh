#!/usr/bin/env bash
# metainfo.sh FILE.metainfo.xml
# Errors, warnings and infos fail (an info is where a missing content rating
# shows up); pedantic hints, such as the capitals in the id, are printed but pass.
# --no-net: the screenshots' addresses are checked for form, not fetched.
set -uo pipefail
file=$1
command -v appstreamcli >/dev/null ||
  { echo "appstreamcli is missing: run scripts/install-deps.sh package" >&2; exit 1; }
[ -f "$file" ] || { echo "no such file: $file" >&2; exit 1; }

report=$(appstreamcli validate --no-net --pedantic "$file" 2>&1)
rc=$?
printf '%s\n' "$report"
if [ $rc -ne 0 ] || grep -qE '^[[:space:]]*[EWI]: ' <<<"$report"; then
  echo "FAIL: $file has AppStream errors, warnings or infos (exit status $rc)" >&2
  exit 1
fi
