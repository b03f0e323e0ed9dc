#!/usr/bin/env bash
# Runs fonts_test with fontconfig given CONFIG alone, its grabs into GRABS,
# and compares each grab with the one in USUAL (the machine's own fonts):
# the same size, and at most 0.1 % of the pixels differing by more than
# 10 % of the colour range (the drill fixes the hinting, so they come out
# the same to the pixel here; the allowance is for a smoothing that
# fontconfig's configuration still sets, such as subpixel order).
#   fonts_compare.sh FONTS_TEST CONFIG GRABS USUAL
set -euo pipefail
fonts_test=$1 config=$2 grabs=$3 usual=$4

rm -rf "$grabs"
FONTCONFIG_FILE=$config SREDNEE_FONTS_GRABS=$grabs "$fonts_test"
fonts=$(FONTCONFIG_FILE=$config fc-list | wc -l)
echo "fontconfig with $(basename "$config"): $fonts fonts"
status=0
for reference in "$usual"/*.png; do
  name=$(basename "$reference")
  [ -f "$grabs/$name" ] || { echo "FAIL: no grab $name" >&2; exit 1; }
  read -r w h <<<"$(identify -format '%w %h' "$reference")"
  [ "$(identify -format '%w %h' "$grabs/$name")" = "$w $h" ] ||
    { echo "FAIL: $name is not ${w}x$h" >&2; status=1; continue; }
  differing=$(compare -metric AE -fuzz 10% "$reference" "$grabs/$name" null: 2>&1 || true)
  allowed=$((w * h / 1000))
  echo "$name: $differing of $((w * h)) pixels differ (at most $allowed)"
  [ "${differing%%.*}" -le "$allowed" ] || { echo "FAIL: $name differs from $reference" >&2; status=1; }
done
exit "$status"
