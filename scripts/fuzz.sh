#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each of them for a bounded time on its
# kept inputs (fuzz/corpus/<target>). Fails on any crash, broken property,
# leak, sanitizer report or hang (an input running longer than 10 s).
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
#
# New inputs the fuzzer finds go to build/fuzz/corpus/<target>, not into the
# repository; an input that shows a fault is saved as
# build/fuzz/artifacts/<target>-crash-... (or leak-, timeout-, oom-): fix the
# fault, then keep the input in fuzz/corpus/<target>/ as a regression case
# (the core tests replay every kept input).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(number catalog sheet compute system heights detail gsi sdr33 nikon rw5 geodimeter tcr705 gts7 fbk zeiss)
jobs="$(nproc)"
[ "$jobs" -gt 2 ] && jobs=2

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

build="$root/build/fuzz"
mkdir -p "$build/artifacts"
summary=()
status=0
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    log="$build/fuzz_$target.log"
    mkdir -p "$work"
    # A target's own dictionary when it has one, else the text pieces.
    dict="$root/fuzz/$target.dict"
    [ -f "$dict" ] || dict="$root/fuzz/text.dict"
    echo "== fuzz_$target: $seconds s"
    # The first folder receives new inputs; the kept inputs are only read.
    if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$build/fuzz/fuzz_$target" "$work" "$root/fuzz/corpus/$target" \
        -dict="$dict" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
        tail -n 60 "$log"
    fi
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    summary+=("$(printf '%-16s %-7s %10s executions %8s per second' "fuzz_$target" "$result" \
        "${executions:-?}" "${rate:-?}")")
done
printf '%s\n' "${summary[@]}"
exit "$status"
