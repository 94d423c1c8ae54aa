#!/usr/bin/env bash
# The rigorous adjustment of generated systems of traverses
# (bench/system_adjust): 5 000, 10 000, 20 000 (about 1 000 traverses, 300
# junctions) and 40 000 new points; per size the median wall time of the
# adjustment itself over five runs (Gauss-Newton, the sparse inverse, the
# assessment), the whole program's time and its peak resident memory, which
# should grow linearly with the points. Prints one table.
#
#   bench/system_bench.sh [BUILD_FOLDER]     (default build/ci; builds what it runs)
#
# Needs /usr/bin/time (package time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/ci}"
runs=5

cmake --build "$build" --target system_adjust >/dev/null
program="$build/bench/system_adjust"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-8s %-6s %-6s %-8s %-12s %-12s %-10s\n' points trav. junct. unknowns "adjust, s" "program, s" "peak, MB"
for size in "5000 9 10" "10000 13 13" "20000 17 20" "40000 25 27"; do
    set -- $size
    : >"$work/adjust"
    : >"$work/program"
    : >"$work/peak"
    for _ in $(seq $runs); do
        /usr/bin/time -f "%e %M" -o "$work/time" "$program" --points "$1" --rows "$2" --columns "$3" >"$work/out"
        sed -n 's/.*adjustment \([0-9.]*\) s.*/\1/p' "$work/out" >>"$work/adjust"
        awk '{ print $1 }' "$work/time" >>"$work/program"
        awk '{ print $2 / 1024 }' "$work/time" >>"$work/peak"
    done
    traverses=$(sed -n 's/^traverses \([0-9]*\),.*/\1/p' "$work/out")
    junctions=$(sed -n 's/.*junctions \([0-9]*\),.*/\1/p' "$work/out")
    unknowns=$(sed -n 's/.*unknowns \([0-9]*\),.*/\1/p' "$work/out")
    printf '%-8s %-6s %-6s %-8s %-12s %-12s %-10.1f\n' "$1" "$traverses" "$junctions" "$unknowns" \
        "$(median <"$work/adjust")" "$(median <"$work/program")" "$(median <"$work/peak")"
done
