#!/usr/bin/env bash
# Whole-program measurements of a long traverse: the console program
# (vemra-cli compute, without and with --show) and the Qt window (the click
# on "ВЫЧИСЛИТЬ в файл Vemra.txt" until the listing is painted, through
# bench/window_compute on Qt's offscreen platform, which paints into memory
# as a window does on a screen), on traverses of 10 000 and 100 000 new
# points: the median wall time of five runs, the peak resident memory, and
# beside them the time to copy the run's listing (cp Thlst.txt), the
# measure of file work at the speed of the disk. Prints one table.
#
#   bench/programs.sh [BUILD_FOLDER]     (default build/ci; builds what it runs)
#
# Needs the packages of scripts/deps.sh and /usr/bin/time (package time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/ci}"
runs=5

cmake --build "$build" --target vemra-cli make_traverse window_compute >/dev/null
cli="$build/src/cli/vemra-cli"
make_traverse="$build/bench/make_traverse"
window="$build/bench/window_compute"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

now() { date +%s.%N; }

# calc EXPRESSION: its value, by awk (no bc on a bare system).
calc() { awk "BEGIN { print $1 }"; }

# run FOLDER POINTS COMMAND...: a fresh traverse in FOLDER, then COMMAND,
# timed; appends "seconds peak-KB" to $work/runs.
run() {
    local folder="$1" points="$2"
    shift 2
    rm -rf "$folder"
    mkdir -p "$folder"
    "$make_traverse" "$folder" "$points"
    sync
    local start end
    start="$(now)"
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >"$work/out" 2>"$work/err"
    end="$(now)"
    echo "$(calc "$end - $start") $(cat "$work/peak")" >>"$work/runs"
}

# The copy of the listing that the last run left; with "sync", the copy
# forced to the disk as the program forces the files it rewrites.
copy_seconds() {
    local folder="$1" durable="${2:-}"
    rm -f "$work/copy"
    for _ in $(seq "$runs"); do
        rm -f "$folder/copy.txt"
        sync
        local start end
        start="$(now)"
        cp "$folder/Thlst.txt" "$folder/copy.txt"
        if [ -n "$durable" ]; then
            sync -d "$folder/copy.txt"
        fi
        end="$(now)"
        calc "$end - $start" >>"$work/copy"
    done
    median <"$work/copy"
}

printf '%-8s %-16s %9s %9s %10s %9s %9s %11s %9s\n' points program "time, s" "peak, MB" "listing" \
    "copy, s" "time/copy" "+sync, s" "time/copy"
for points in 10000 100000; do
    folder="$work/t$points"
    for program in console "console --show" window; do
        rm -f "$work/runs" "$work/window"
        for _ in $(seq "$runs"); do
            case "$program" in
                console) run "$folder" "$points" "$cli" -C "$folder" compute ;;
                "console --show") run "$folder" "$points" "$cli" -C "$folder" --show compute ;;
                window)
                    run "$folder" "$points" env QT_QPA_PLATFORM=offscreen "$window" "$folder"
                    # The window's own time: from the click to the painted listing.
                    sed -n 's/^compute \([0-9.]*\) s, longest stall \([0-9.]*\) s.*/\1 \2/p' \
                        "$work/out" >>"$work/window"
                    ;;
            esac
        done
        seconds="$(cut -d' ' -f1 "$work/runs" | median)"
        if [ "$program" = window ]; then
            seconds="$(cut -d' ' -f1 "$work/window" | median)"
        fi
        peak="$(cut -d' ' -f2 "$work/runs" | sort -n | tail -1)"
        listing="$(stat -c %s "$folder/Thlst.txt")"
        copy="$(copy_seconds "$folder")"
        durable="$(copy_seconds "$folder" sync)"
        printf '%-8s %-16s %9.3f %9.1f %7.1f MB %9.3f %9.1f %11.3f %9.1f\n' "$points" "$program" \
            "$seconds" "$(calc "$peak / 1024")" "$(calc "$listing / 1048576")" "$copy" \
            "$(calc "$seconds / $copy")" "$durable" "$(calc "$seconds / $durable")"
        if [ "$program" = window ]; then
            stall="$(cut -d' ' -f2 "$work/window" | sort -g | tail -1)"
            tail -1 "$work/out" | sed "s/^/         window, last run: /"
            printf '         window, longest stall of %d runs: %.3f s\n' "$runs" "$stall"
        fi
    done
done
