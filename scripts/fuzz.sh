#!/usr/bin/env bash
# Runs every fuzz target of the loaders for FUZZ_SECONDS each (default 60), FUZZ_JOBS at a time, from
# seeds made of data/ and fuzz/seeds plus every kept finding, and prints each target's executions and
# findings. A finding is copied into fuzz/regressions/<target>/ (commit it with its fix: the test suite
# replays it from then on) and the run fails.
#   scripts/fuzz.sh [BUILD_DIR] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/clang}
shift || true
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
fuzzer=$build/fuzz/railguard_fuzz
work=$build/fuzz-run
[[ -x $fuzzer ]] || { echo "fuzz: $fuzzer is not built (cmake --build --preset clang --target railguard_fuzz)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
RG_FUZZ_LIST=1 "$fuzzer" >"$work/targets"
if [[ $# -gt 0 ]]; then
  wanted=" $* "
  grep -E "^($(echo "$*" | tr ' ' '|')) " "$work/targets" >"$work/chosen" || true
  [[ -s $work/chosen ]] || { echo "fuzz: no target among: $wanted" >&2; exit 1; }
  mv "$work/chosen" "$work/targets"
fi

# One target: its corpus folder of seeds and kept findings, then the fuzzer for the set time.
run_one() {
  local name=$1 dict=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  for seed in "$@"; do cp "$root/data/$seed" "$dir/corpus/data-$seed"; done
  for kept in "$root/fuzz/seeds/$name" "$root/fuzz/regressions/$name"; do
    [[ -d $kept ]] && cp "$kept"/* "$dir/corpus/" 2>/dev/null || true
  done
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$dir/findings/" -close_fd_mask=1)
  [[ $dict != - ]] && args+=(-dict="$root/fuzz/dict/$dict")
  RG_FUZZ_TARGET=$name ASAN_OPTIONS=detect_leaks=1 "$fuzzer" "${args[@]}" "$dir/corpus" >"$dir/log" 2>&1 || true
}
export -f run_one
export work root seconds fuzzer

echo "fuzz: $(wc -l <"$work/targets") targets, ${seconds} s each, $jobs at a time"
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/targets"

failed=0
printf '%-24s %12s %9s\n' target executions findings
while read -r name _; do
  dir=$work/$name
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  found=$(find "$dir/findings" -type f | wc -l)
  if [[ -z $runs ]]; then
    runs="-"
    # The fuzzer stopped before its statistics: a finding on the very first inputs, or a broken build.
    [[ $found -eq 0 ]] && found=1 && cp "$dir/log" "$dir/findings/no-statistics.log"
  fi
  printf '%-24s %12s %9s\n' "$name" "$runs" "$found"
  if [[ $found -gt 0 ]]; then
    failed=1
    mkdir -p "fuzz/regressions/$name"
    for f in "$dir/findings"/*; do
      [[ $f == *.log ]] && continue
      cp "$f" "fuzz/regressions/$name/"
      echo "  kept as fuzz/regressions/$name/$(basename "$f")"
    done
    grep -m 3 -E 'ERROR|broken promise|runtime error' "$dir/log" | sed 's/^/  /' || true
    echo "  log: $dir/log"
  fi
done <"$work/targets"
exit $failed
