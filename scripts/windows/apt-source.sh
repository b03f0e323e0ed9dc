#!/usr/bin/env bash
# Unpacks one of Debian's source packages, at an exact version:
#   apt-source.sh PACKAGE VERSION DEST_DIR
# It prints the folder of the unpacked source. apt runs with a configuration
# of its own under DEST_DIR/apt, whose deb-src entries are made from this
# machine's own apt sources (the stanzas and lines for this release), so
# the machine's apt setup and package lists stay as they are and no mirror
# is named here. Needs dpkg-dev (dpkg-source); no root.
set -euo pipefail
package=$1 version=$2 dest=$3

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir=$dest/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# One-line entries: "deb [options] URI SUITE COMPONENT..." of this release.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  awk -v c="$codename" '
    $1 == "deb" {
      i = 2
      if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) == c || index($(i + 1), c "-") == 1) { $1 = "deb-src"; print }
    }' "$list"
done >"$apt_dir/sources.list"

# deb822 stanzas: the same stanza as "Types: deb-src", keeping only this
# release's suites; continuation lines (a key's further lines) go along.
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  awk -v c="$codename" '
    function flush(   i, n, s, kept) {
      if (has_deb && enabled != "no") {
        n = split(suites, s, " ")
        kept = ""
        for (i = 1; i <= n; i++) if (s[i] == c || index(s[i], c "-") == 1) kept = kept " " s[i]
        if (kept != "") { printf "Types: deb-src\nSuites:%s\n%s\n", kept, rest }
      }
      has_deb = 0; enabled = ""; suites = ""; rest = ""; skipping = 0
    }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { flush(); next }
    /^[[:space:]]/ { if (!skipping) rest = rest $0 "\n"; next }
    {
      key = tolower($1); sub(/:$/, "", key)
      value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
      skipping = (key == "types" || key == "suites" || key == "enabled")
      if (key == "types") has_deb = (" " value " " ~ / deb /)
      else if (key == "suites") suites = value
      else if (key == "enabled") enabled = tolower(value)
      else rest = rest $0 "\n"
    }
    END { flush() }' "$sources"
done >"$apt_dir/sources.list.d/deb-src.sources"

if [ ! -s "$apt_dir/sources.list" ] && [ ! -s "$apt_dir/sources.list.d/deb-src.sources" ]; then
  echo "apt-source.sh: no apt source for $codename found in /etc/apt" >&2
  exit 1
fi

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
# As root, apt fetches as the user _apt, who may not enter a home folder.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)

apt-get "${apt_opts[@]}" -qq update >&2
upstream=${version#*:}
upstream=${upstream%-*}
upstream=${upstream%+dfsg*}
rm -rf "$dest/$package-$upstream"*
(cd "$dest" && apt-get "${apt_opts[@]}" -qq source --only-source "$package=$version" >&2)
src=$(find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$package-$upstream*" | head -n1)
[ -n "$src" ] || { echo "apt-source.sh: $package $version was not unpacked in $dest" >&2; exit 1; }
echo "$src"
