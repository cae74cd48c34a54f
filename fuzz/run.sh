#!/usr/bin/env bash
# Runs every fuzz target (or those named in FUZZ_TARGETS) for FUZZ_SECONDS each, FUZZ_JOBS at a
# time, over a working corpus in build/fuzz/fuzz-work/<target>/ that keeps growing from run to run
# (seeded from fuzz/corpus/<target>/ and the files the target names). Of the inputs that crash,
# one per distinct fault (its first sanitizer or invariant line) is copied to fuzz/corpus/<target>/,
# where the tests replay it: commit it with its fix. Faults already waiting in fuzz/pending/ are
# left out.
# `make fuzz` builds the fuzz preset and calls this.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_JOBS=${FUZZ_JOBS:-4}
BIN=$(realpath build/fuzz/fuzz/brindlemoor-fuzz)
WORK=build/fuzz/fuzz-work
targets=${FUZZ_TARGETS:-$("$BIN" --list)}

run_one() {
    local t=$1 dir=$WORK/$1
    mkdir -p "$dir/corpus" "$dir/bin"
    ln -sf "$BIN" "$dir/bin/$t"
    while read -r seed; do
        if [ -d "$seed" ]; then find "$seed" -maxdepth 1 -type f -exec cp -n {} "$dir/corpus/" \;
        elif [ -f "$seed" ]; then cp -n "$seed" "$dir/corpus/"; fi
    done < <("$BIN" --seeds "$t")
    # Fork mode goes on after a crash, so one known fault does not end the run.
    mkdir -p "$dir/crashes"
    "$dir/bin/$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$FUZZ_SECONDS" -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
        -artifact_prefix="$dir/crashes/" -print_final_stats=1 -dict=fuzz/json.dict \
        "$dir/corpus" "fuzz/corpus/$t" >"$dir/log" 2>&1 || true
    keep_distinct "$t"
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | awk '{s+=$2} END {print s+0}')
    if [ "$execs" = 0 ]; then execs=$(grep -o '^#[0-9]*' "$dir/log" | tail -1 | tr -d '#'); fi
    printf '%-32s %12s executions in %ss (log: %s)\n' "$t" "${execs:-0}" "$FUZZ_SECONDS" "$dir/log"
}

# The fault an input shows: its first invariant, sanitizer or time-out line, without addresses.
fault_of() {
    timeout 120 "$1" -timeout=20 -rss_limit_mb=2048 "$2" 2>&1 |
        grep -m1 -E 'fuzz: invariant broken|runtime error|SUMMARY: AddressSanitizer|ERROR: libFuzzer: (timeout|out-of-memory)' |
        sed -E 's/0x[0-9a-f]+//g; s/==[0-9]+==//g; s/ \(pid [0-9]+\)//' || true
}

keep_distinct() {
    local t=$1 dir=$WORK/$1 f fault
    declare -A known=()
    for f in fuzz/corpus/"$t"/* fuzz/pending/"$t"/*; do
        [ -f "$f" ] || continue
        case $(basename "$f") in seed-*) continue ;; esac
        fault=$(fault_of "$dir/bin/$t" "$f")
        [ -n "$fault" ] && known[$fault]=1
    done
    for f in "$dir"/crashes/*; do
        [ -f "$f" ] || continue
        fault=$(fault_of "$dir/bin/$t" "$f")
        if [ -n "$fault" ] && [ -z "${known[$fault]:-}" ]; then
            known[$fault]=1
            cp "$f" "fuzz/corpus/$t/"
            echo "$t: new fault: $fault ($(basename "$f"))"
        fi
        rm -f "$f"
    done
}

export -f run_one fault_of keep_distinct
export BIN WORK FUZZ_SECONDS
printf '%s\n' $targets | xargs -P "$FUZZ_JOBS" -I{} bash -c 'run_one {}'
new=$(git status --porcelain --untracked-files=all fuzz/corpus | grep '^??' || true)
if [ -n "$new" ]; then
    echo "New crashing inputs (replayed by make test once committed):"
    echo "$new"
    exit 1
fi
