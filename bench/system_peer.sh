#!/usr/bin/env bash
# The rigorous adjustment of a generated system of about 5 000 new points
# (233 traverses, 81 junctions; bench/system_adjust) beside the peer, GNU
# Gama's gama-local, on the very same system: the same points (the control
# points fixed, the new points with the same approximate coordinates), the
# same angles (gama-local's "angle" observations, clockwise from the back
# to the forward point, in degrees) and lengths with the same a priori
# standard deviations. Prints both programs' times and peak memory, the
# ratio, and the largest difference between their adjusted coordinates.
#
#   GAMA_LOCAL=/path/to/gama-local bench/system_peer.sh [BUILD_FOLDER]
#
# Without GAMA_LOCAL only this program is measured. gama-local is not part
# of this project: build it from its public source yourself, for the
# measurement only. Needs /usr/bin/time and /usr/bin/python3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/ci}"

cmake --build "$build" --target system_adjust >/dev/null
program="$build/bench/system_adjust"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
size=(--points 5000 --rows 9 --columns 10)

"$program" "${size[@]}" --gama "$work/system.xml" --coordinates "$work/ours.txt" >/dev/null
/usr/bin/time -f "%e %U %M" -o "$work/ours.time" "$program" "${size[@]}" >"$work/ours.out"
read -r ours_wall ours_cpu ours_peak <"$work/ours.time"
ours_adjust=$(sed -n 's/.*adjustment \([0-9.]*\) s.*/\1/p' "$work/ours.out")
echo "system: $(head -1 "$work/ours.out")"
printf 'vemra (system_adjust): adjustment %s s; whole program %s s wall, %s s CPU; peak %.1f MB\n' \
    "$ours_adjust" "$ours_wall" "$ours_cpu" "$(awk "BEGIN { print $ours_peak / 1024 }")"

if [[ -z "${GAMA_LOCAL:-}" ]]; then
    echo "gama-local: skipped (GAMA_LOCAL is not set)"
    exit 0
fi
/usr/bin/time -f "%e %U %M" -o "$work/gama.time" \
    "$GAMA_LOCAL" "$work/system.xml" --xml "$work/gama.xml" >"$work/gama.log" 2>&1
read -r gama_wall gama_cpu gama_peak <"$work/gama.time"
printf 'gama-local %s: %s s wall, %s s CPU; peak %.1f MB\n' \
    "$("$GAMA_LOCAL" --version 2>&1 | head -1)" "$gama_wall" "$gama_cpu" \
    "$(awk "BEGIN { print $gama_peak / 1024 }")"
awk "BEGIN { printf \"ratio (whole programs, wall): %.0f times faster\n\", $gama_wall / ($ours_wall > 0.005 ? $ours_wall : 0.005) }"

/usr/bin/python3 - "$work/ours.txt" "$work/gama.xml" <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

ours = {}
with open(sys.argv[1]) as f:
    for line in f:
        name, x, y = line.split()
        ours[name] = (float(x), float(y))
root = ET.parse(sys.argv[2]).getroot()
ns = re.match(r"\{.*\}", root.tag).group(0) if root.tag.startswith("{") else ""
adjusted = root.find(f".//{ns}coordinates/{ns}adjusted")
worst, where, count = 0.0, "", 0
for point in adjusted.iter(f"{ns}point"):
    name = point.find(f"{ns}id").text.strip()
    if name not in ours:
        continue
    x, y = float(point.find(f"{ns}x").text), float(point.find(f"{ns}y").text)
    d = max(abs(x - ours[name][0]), abs(y - ours[name][1]))
    count += 1
    if d > worst:
        worst, where = d, name
missing = len(ours) - count
print(f"largest coordinate difference: {worst * 1000:.4f} mm (at {where}); "
      f"{count} points compared, {missing} missing")
PY
