#!/usr/bin/env bash
# Makes the two faces built into the program, in assets/fonts/, from
# Debian's font packages: subsets of Liberation Sans (Arial's metrics) and
# DejaVu Sans (for Tahoma) holding only the characters the drill shows,
# renamed, as both licences ask of a modified font ("Liberation" and
# "Arimo" are reserved names of the SIL Open Font License; the Bitstream
# Vera licence reserves "Bitstream" and "Vera"):
#   srednee-sans.ttf       "Srednee Sans", from LiberationSans-Regular.ttf
#   srednee-sans-wide.ttf  "Srednee Sans Wide", from DejaVuSans.ttf
# with their licences beside them. The characters: printable ASCII, the
# Russian alphabet, the typographic marks of Russian text (« » — – … №,
# the no-break space) and whatever else the sources of core/ and ui/ hold,
# where every text the drill shows is written.
#
# Needs these Debian packages:
#   fonts-liberation2, fonts-dejavu-core  - the faces
#   python3-fonttools                     - pyftsubset, and the renaming
#
# Runs from any working directory; the result is the same for the same
# packages.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/fonts"
root="$here/.."

bash "$root/scripts/install-deps.sh" fonts
python=/usr/bin/python3
"$python" -c 'import fontTools' 2>/dev/null || { echo "missing: python3-fonttools" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# One line of every character wanted.
"$python" - "$root" >"$tmp/characters.txt" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
wanted = {chr(c) for c in range(0x20, 0x7f)}
wanted |= {chr(c) for c in range(0x410, 0x450)} | {"\u0401", "\u0451"}
wanted |= set("\u00a0\u00ab\u00bb\u2013\u2014\u2026\u2116")
for folder in ("core", "ui"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            wanted |= {c for c in path.read_text(encoding="utf-8") if c >= " "}
print("".join(sorted(wanted)))
PY

# subset SOURCE OUT FAMILY
subset() {
  "$python" -m fontTools.subset "$1" --text-file="$tmp/characters.txt" \
    --layout-features='*' --name-IDs='*' --name-legacy --name-languages='*' \
    --output-file="$tmp/subset.ttf"
  "$python" - "$tmp/subset.ttf" "$2" "$3" <<'PY'
import sys
from fontTools.ttLib import TTFont
source, target, family = sys.argv[1:]
# The source's date stays, so that the same packages make the same bytes.
font = TTFont(source, recalcTimestamp=False)
postscript = family.replace(" ", "") + "-Regular"
names = {1: family, 3: postscript, 4: family, 6: postscript, 16: family, 17: "Regular"}
for record in font["name"].names:
    if record.nameID in names:
        record.string = names[record.nameID]
font.save(target)
PY
  echo "$(basename "$2"): $(stat -c %s "$2") bytes"
}

mkdir -p "$out"
subset /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$out/srednee-sans.ttf" \
  "Srednee Sans"
subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$out/srednee-sans-wide.ttf" \
  "Srednee Sans Wide"
cp /usr/share/doc/fonts-liberation2/copyright "$out/LICENSE.srednee-sans.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE.srednee-sans-wide.txt"
