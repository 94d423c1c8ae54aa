#!/usr/bin/env bash
# Whole program against whole program, as users run them: `vemra-cli
# system-adjust` on a generated system of about 5 000 new points written as
# a surveyor's files (bench/make_system: "Obcat.txt" of 5 000 records in the
# free layout, a sheet a traverse, "Thsys.txt"), against GNU Gama's
# gama-local on the very same system as the program reads it back (the
# same points, the new ones at the same approximate coordinates, the same
# angles and lengths with the same a priori standard deviations) with
# --cov-band 1, the smallest band that carries each point's 2x2 covariance,
# as the error ellipses need. The runs alternate, five of each; prints the
# median wall times and their ratio, both peak memories, and the largest
# difference between the two programs' adjusted coordinates.
#
#   GAMA_LOCAL=/path/to/gama-local bench/system_peer.sh [BUILD_FOLDER] [POINTS ROWS COLUMNS]
#
# Without GAMA_LOCAL (or without a program there) only this program is
# measured. gama-local is not part of this project: build it from its
# public source yourself, for the measurement only. Needs /usr/bin/time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/ci}"
points="${2:-5000}" rows="${3:-9}" columns="${4:-10}"
runs=5

cmake --build "$build" --target vemra-cli make_system >/dev/null
cli="$build/src/cli/vemra-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/system"

gama=""
if [[ -z "${GAMA_LOCAL:-}" ]]; then
    echo "gama-local: skipped (GAMA_LOCAL is not set)"
elif [[ ! -x "$GAMA_LOCAL" ]]; then
    echo "gama-local: skipped (no program at GAMA_LOCAL=$GAMA_LOCAL)"
else
    gama="$GAMA_LOCAL"
fi

echo "system: $("$build/bench/make_system" "$work/system" --points "$points" --rows "$rows" \
    --columns "$columns" --catalog 5000 ${gama:+--gama "$work/system.xml"})"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s.%N; }

# timed NAME COMMAND...: appends "seconds peak-KB" to $work/NAME.
timed() {
    local name="$1"
    shift
    local start end
    start="$(now)"
    # Exit status 1 of vemra-cli is a verdict (the global test, a suspected
    # blunder), not a failure.
    local status=0
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >"$work/out" 2>&1 || status=$?
    if [[ $status -gt 1 ]]; then
        echo "$name failed (exit $status):" >&2
        cat "$work/out" >&2
        exit 1
    fi
    end="$(now)"
    echo "$(awk "BEGIN { print $end - $start }") $(tail -1 "$work/peak")" >>"$work/$name"
}

for _ in $(seq "$runs"); do
    timed vemra "$cli" -C "$work/system" system-adjust
    if [[ -n "$gama" ]]; then
        timed gama "$gama" "$work/system.xml" --cov-band 1 --xml "$work/gama.xml"
    fi
done

report() {
    local name="$1" label="$2"
    printf '%-34s %8.3f s wall (median of %d), peak %7.1f MB\n' "$label" \
        "$(cut -d' ' -f1 "$work/$name" | median)" "$runs" \
        "$(cut -d' ' -f2 "$work/$name" | sort -n | tail -1 | awk '{ print $1 / 1024 }')"
}
report vemra "vemra-cli system-adjust"
if [[ -z "$gama" ]]; then
    exit 0
fi
report gama "gama-local $("$gama" --version 2>&1 | head -1) --cov-band 1"
ours="$(cut -d' ' -f1 "$work/vemra" | median)"
theirs="$(cut -d' ' -f1 "$work/gama" | median)"
awk "BEGIN { printf \"ratio (whole programs, median wall): %.0f times faster\n\", $theirs / $ours }"

/usr/bin/python3 - "$work/system/Vemra_sys_mnk.txt" "$work/gama.xml" <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

# Vemra_sys_mnk.txt: a count line, then "name X Y H" a point.
ours = {}
with open(sys.argv[1], encoding="utf-8") as f:
    next(f)
    for line in f:
        name, x, y, _ = line.split()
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
print(f"largest coordinate difference: {worst * 1000:.1f} mm (at {where}; the file holds mm); "
      f"{count} points compared, {len(ours) - count} missing")
PY
