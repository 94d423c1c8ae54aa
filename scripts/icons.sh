#!/usr/bin/env bash
# Draws the application icon's bitmaps from its two drawings: res/icons/vemra.svg
# (22 pixels and up) and res/icons/vemra-16.svg (the same picture laid on the
# 16-pixel grid, so that the lines stay sharp in menus and title bars). Writes
# the hicolor PNGs for the Linux desktop and the Windows icon file; the results
# are committed, so a build needs neither tool. Needs librsvg2-bin and icoutils.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$root/res/icons"

drawing_for() {
    if [ "$1" -le 16 ]; then echo "$icons/vemra-16.svg"; else echo "$icons/vemra.svg"; fi
}

for size in 16 22 24 32 48 64 128 256; do
    dir="$icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" "$(drawing_for "$size")" -o "$dir/vemra.png"
done

# Windows keeps the large image as PNG inside the .ico (-r), the small ones as bitmaps.
ico=()
for size in 16 24 32 48 64; do
    ico+=("$icons/hicolor/${size}x${size}/apps/vemra.png")
done
icotool -c -o "$icons/vemra.ico" "${ico[@]}" -r "$icons/hicolor/256x256/apps/vemra.png"
