#!/usr/bin/env bash
# Renders the pictures of "Srednee" from their SVG sources in assets/pictures/.
#
# Needs these Debian packages:
#   librsvg2-bin         - rsvg-convert (SVG -> PNG)
#   netpbm               - pngtopnm, pnmtopng (PNG -> PPM, PPM -> RGB PNG)
#   libjpeg-turbo-progs  - cjpeg (PPM -> baseline JPEG)
#
# For every <stem>.svg except icon.svg it writes
#   <stem>.jpg     at the size the SVG is drawn at,
#   <stem>@2x.jpg  at exactly twice that size (for HiDPI screens),
# both baseline JFIF, three 8-bit components, on white.
# icon.svg becomes icon.png: 48 x 48, 8-bit RGB without an alpha channel.
#
# Runs from any working directory.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pics="$here/pictures"
quality=92

bash "$here/../scripts/install-deps.sh" pictures
for tool in rsvg-convert pngtopnm pnmtopng cjpeg; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# svg_to_ppm SVG ZOOM OUT.ppm : renders on white and drops the alpha channel.
svg_to_ppm() {
    rsvg-convert --background-color=white --zoom="$2" --format=png \
        --output="$tmp/page.png" "$1"
    pngtopnm -mix -background=white "$tmp/page.png" > "$3"
}

shopt -s nullglob
svgs=("$pics"/*.svg)
if [ ${#svgs[@]} -eq 0 ]; then
    echo "no SVG files in $pics" >&2
    exit 1
fi

for svg in "${svgs[@]}"; do
    stem="$(basename "$svg" .svg)"
    if [ "$stem" = icon ]; then
        svg_to_ppm "$svg" 1 "$tmp/icon.ppm"
        pnmtopng "$tmp/icon.ppm" > "$pics/icon.png"
        echo "icon.png"
        continue
    fi
    for zoom in 1 2; do
        suffix=""
        [ "$zoom" = 2 ] && suffix="@2x"
        svg_to_ppm "$svg" "$zoom" "$tmp/$stem.ppm"
        cjpeg -baseline -quality "$quality" -sample 1x1 -optimize \
            -outfile "$pics/$stem$suffix.jpg" "$tmp/$stem.ppm"
        echo "$stem$suffix.jpg"
    done
done
