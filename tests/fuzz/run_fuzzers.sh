#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer programs when needed (clang, in build-fuzz/ unless PIYO_FUZZ_BUILD names
# another folder) and runs each from the committed seeds for the given seconds, two at a time,
# then prints each one's final figures. Arguments after the seconds go to every fuzzer.
#   tests/fuzz/run_fuzzers.sh [seconds, default 60] [libFuzzer flag...]
# Exits non-zero when any fuzzer finds a crash, a leak or a hang; the input that did it is kept
# in the build folder under fuzz-findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PIYO_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
shift || true
# PIYO_FUZZ_TARGETS picks some of them, e.g. "sheet word_list".
read -ra targets <<<"${PIYO_FUZZ_TARGETS:-item_reader word_list sheet records_file learner_list}"

if ! command -v clang++ >/dev/null; then
    echo "The fuzzers need clang and its runtime: apt-get install clang libclang-rt-14-dev" >&2
    exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPIYO_FUZZ=ON -DBUILD_TESTING=OFF \
        -DPIYO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target fuzzers >/dev/null

# The seeds are copied, so what the fuzzers add stays out of the source tree. Some fuzzers write
# every input to a file: in memory, where the system has room for it.
work=$(mktemp -d)
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$scratch"' EXIT
export TMPDIR=$scratch
findings=$build/fuzz-findings

run_one() {
    local target=$1
    shift
    mkdir -p "$work/$target" "$findings/$target"
    cp "$root/tests/fuzz/corpus/$target/"* "$work/$target/"
    local status=0
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$target/" "$@" "$work/$target" \
        >"$work/$target.log" 2>&1 || status=$?
    echo "$status" >"$work/$target.status"
}

# Two at a time: the machine has two cores.
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge 2 ]; do
        wait -n || true
    done
    run_one "$target" "$@" &
done
wait

failed=0
printf '%-13s %10s %6s %6s %7s %6s %8s %7s  %s\n' \
    target runs seconds cov ft corpus exec/s rss_mb result
for target in "${targets[@]}"; do
    log=$work/$target.log
    status=$(cat "$work/$target.status")
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p' <<<"$last")
    result=ok
    if [ "$status" != 0 ]; then
        result="FOUND SOMETHING (exit $status): see $findings/$target/"
        failed=1
    fi
    printf '%-13s %10s %6s %6s %7s %6s %8s %7s  %s\n' "$target" "${runs:-?}" "${took:-?}" \
        "${cov:-?}" "${ft:-?}" "${corp:-?}" "${rate:-?}" "${rss:-?}" "$result"
    if [ "$status" != 0 ]; then
        grep -E 'ERROR|broken promise|SUMMARY|Test unit written' "$log" | sed 's/^/    /' || true
    fi
done
exit "$failed"
