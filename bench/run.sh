#!/usr/bin/env bash
# Runs every benchmark program of a build folder (release build recommended), then prints the
# ratios to the naive ways measured in the same run.
set -euo pipefail
build="${1:-build/release}"
shopt -s nullglob
found=0
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  found=1
  name="$(basename "$b")"
  echo "== $name"
  run=("$b")
  # The window bench measures a real window: without a display it gets a virtual one of the
  # game's size when Xvfb is there (else it says it fell back to the offscreen device).
  if [ "$name" = window_bench ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 540x960x24" "$b")
  fi
  "${run[@]}" --benchmark_min_time=0.2 --benchmark_out="$results/$name.json" --benchmark_out_format=json
done
[ "$found" = 1 ] || { echo "no benchmark programs in $build/bench" >&2; exit 1; }

# ratio FILE COUNTER TEXT: one line per benchmark of FILE that carries COUNTER.
ratio() {
  [ -f "$1" ] || return 0
  awk -v key="\"$2\":" -v text="$3" '
    /"name":/ { name = $2; gsub(/[",]/, "", name) }
    index($0, key) { value = $2; gsub(/,/, "", value); printf "  %-34s %10.0f x  %s\n", name, value, text }' "$1"
}
echo "== ratios to the naive way, measured in this run"
ratio "$results/gamestate_bench.json" x_naive \
  "faster: saving every loaded mode vs rewriting the whole document to a temporary file, syncing, renaming"
ratio "$results/field_bench.json" x_replay \
  "faster: the field's catch-up vs replaying it minute by minute over the same span (goal >= 10000 for a long absence)"
ratio "$results/online_bench.json" x_naive \
  "faster: a leaderboard query on the kept week ranking vs ranking all 1,200 players per query"
