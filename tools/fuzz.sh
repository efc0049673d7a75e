#!/usr/bin/env bash
# Builds the fuzz targets (clang++, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS.
#   tools/fuzz.sh [SECONDS [TARGET...]]     TARGET: search, substitution, facade
# The test command runs every target for a short smoke time; a long campaign
# is the same command with more seconds (see the README). Inputs the fuzzer
# finds interesting collect in build-fuzz/corpus/<target> and are kept for
# the next run; the committed seeds in tests/fuzz/corpus/<target> are only
# read. A sanitizer report, an uncaught exception, an endless walk, an input
# that takes more than 10 s or more than 2 GB stops the run and fails the
# command. Every finding's input lands in build-fuzz/findings/<target>/; add
# it to the seeds once fixed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
seconds=${1:-50}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(search substitution facade)

mw_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMW_FUZZ=ON
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
    found="$mw_root/build-fuzz/corpus/$t"
    findings="$mw_root/build-fuzz/findings/$t"
    mkdir -p "$found" "$findings"
    log="$mw_root/build-fuzz/fuzz_$t.log"
    echo "Fuzzing $t for $seconds s (log: build-fuzz/fuzz_$t.log)"
    if ! "$mw_root/build-fuzz/bin/fuzz_$t" "$found" "$mw_root/tests/fuzz/corpus/$t" \
        -dict="$mw_root/tests/fuzz/pattern.dict" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$t found a fault; the input is in build-fuzz/findings/$t/ (see above)"
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
done
