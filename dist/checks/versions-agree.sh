#!/usr/bin/env bash
# versions-agree.sh VERSION CHANGELOG METAINFO
# The project's version, the newest changelog entry and the newest AppStream
# release must be the same, or the package and the software centre would
# each describe a different release. dpkg-parsechangelog also rejects a
# changelog that Debian tools could not read.
set -euo pipefail
version=$1 changelog=$2 metainfo=$3

in_changelog=$(dpkg-parsechangelog -l "$changelog" -S Version)
in_metainfo=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)

status=0
if [ "$in_changelog" != "$version" ]; then
  echo "FAIL: $changelog starts with $in_changelog, the project is $version" >&2
  status=1
fi
if [ "$in_metainfo" != "$version" ]; then
  echo "FAIL: the newest <release> in $metainfo is '$in_metainfo', the project is $version" >&2
  status=1
fi
[ $status -eq 0 ] && echo "ok: changelog and metainfo are at $version"
exit $status
