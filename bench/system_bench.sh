#!/usr/bin/env bash
# The rigorous adjustment of systems of traverses as users run it:
# `vemra-cli system-adjust` on generated systems written as a surveyor's
# files (bench/make_system: a catalog of 5 000 records in the free layout, a
# sheet a traverse, "Thsys.txt") of 5 000, 20 000 (about 1 000 traverses,
# 300 junctions) and 100 000 new points; per size the median wall time of
# five runs and the peak resident memory, then the time of 100 000 points
# over that of 20 000, which should stay near 5 (the work grows linearly
# with the points). Prints one table.
#
#   bench/system_bench.sh [BUILD_FOLDER] [--heights]
#                                       (default build/ci; builds what it runs)
#
# --heights: each folder holds the sheet of height differences "Thprv.txt"
# too (make_system --heights 3), so the heights are adjusted with the plan.
#
# Needs /usr/bin/time (package time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/ci"
heights=()
for argument in "$@"; do
    if [[ $argument == --heights ]]; then
        heights=(--heights 3)
    else
        build="$argument"
    fi
done
runs=5

cmake --build "$build" --target vemra-cli make_system >/dev/null
cli="$build/src/cli/vemra-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s.%N; }

printf '%-8s %-6s %-6s %-8s %-12s %-10s\n' points trav. junct. catalog "program, s" "peak, MB"
declare -A seconds
for size in "5000 9 10" "20000 17 20" "100000 38 45"; do
    set -- $size
    folder="$work/s$1"
    mkdir "$folder"
    made="$("$build/bench/make_system" "$folder" --points "$1" --rows "$2" --columns "$3" --catalog 5000 "${heights[@]}")"
    : >"$work/program"
    : >"$work/peak"
    for _ in $(seq $runs); do
        start="$(now)"
        # Exit status 1 is a verdict (the global test, a suspected blunder:
        # generated noise does that now and then), not a failure.
        status=0
        /usr/bin/time -f "%M" -o "$work/time" "$cli" -C "$folder" system-adjust >"$work/out" 2>&1 ||
            status=$?
        if [[ $status -gt 1 ]]; then
            echo "vemra-cli system-adjust failed (exit $status):" >&2
            cat "$work/out" >&2
            exit 1
        fi
        end="$(now)"
        awk "BEGIN { print $end - $start }" >>"$work/program"
        tail -1 "$work/time" | awk '{ print $1 / 1024 }' >>"$work/peak"
    done
    traverses=$(sed -n 's/^traverses \([0-9]*\),.*/\1/p' <<<"$made")
    junctions=$(sed -n 's/.*junctions \([0-9]*\),.*/\1/p' <<<"$made")
    seconds[$1]="$(median <"$work/program")"
    printf '%-8s %-6s %-6s %-8s %-12.3f %-10.1f\n' "$1" "$traverses" "$junctions" 5000 \
        "${seconds[$1]}" "$(median <"$work/peak")"
    rm -rf "$folder"
done
awk "BEGIN { printf \"100 000 points take %.1f times the time of 20 000\n\", ${seconds[100000]} / ${seconds[20000]} }"
