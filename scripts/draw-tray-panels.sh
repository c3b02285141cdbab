#!/usr/bin/env bash
# Draws the README's picture of the three tray pictures (on, off, run) side by side on dark and
# light panels, at the sizes trays draw them (16, 22, 24 and 32 px), with rsvg-convert (Debian
# package librsvg2-bin) and ImageMagick. The picture is enlarged two times, pixel for pixel,
# so that the smallest size can be seen as a panel shows it.
#   scripts/draw-tray-panels.sh [FOLDER] [PICTURE]
# FOLDER holds on.svg, off.svg and run.svg (src/resources/tray by default); PICTURE defaults
# to docs/tray-pictures-panels.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/src/resources/tray}
picture=${2:-$root/docs/tray-pictures-panels.png}
panels=("#000000" "#2e3436" "#d6d6d6" "#ffffff")
sizes=(16 22 24 32)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=()
for panel in "${panels[@]}"; do
    tiles=()
    for size in "${sizes[@]}"; do
        # One tray of SIZE px: the three pictures with half a picture between them.
        gap=$((size / 2))
        row=$work/${panel#\#}-$size.png
        for name in on off run; do
            rsvg-convert -w "$size" -h "$size" -b "$panel" "$folder/$name.svg" >"$work/$name.png"
        done
        convert -background "$panel" "$work/on.png" -size "${gap}x$size" "xc:$panel" \
            "$work/off.png" -size "${gap}x$size" "xc:$panel" "$work/run.png" +append \
            -gravity center -extent "$((3 * size + 2 * gap + 16))x40" "$row"
        tiles+=("$row")
    done
    rows+=("$work/${panel#\#}.png")
    convert -background "$panel" "${tiles[@]}" +append "${rows[-1]}"
done
convert "${rows[@]}" -append +repage -filter point -resize 200% "$picture"
echo "draw-tray-panels: wrote $picture"
