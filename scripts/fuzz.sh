#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for SECONDS (default 180), one after another.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      TARGET as named in fuzz/ (cue_sheet, ...); default all
#
# Prints per target the inputs run, the coverage reached and the time taken. A crash, hang (10 s)
# or out-of-memory (2 GB) prints the fault and the input that reproduces it, and the script fails.
# The corpora grown by the runs stay in build-fuzz/fuzz-runs/<target>/corpus for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-180}
shift $(($# > 0 ? 1 : 0))
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_FUZZ=ON >/dev/null
ninja -C "$build" fuzz_targets >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
fi

failed=0
printf '%-22s %12s %8s %8s %6s\n' target execs cov ft seconds
for name in "${targets[@]}"; do
  out=$build/fuzz-runs/$name
  mkdir -p "$out/corpus"
  rm -f "$out"/crash-* "$out"/timeout-* "$out"/oom-* "$out"/leak-*
  dict=()
  [ -e "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  start=$(date +%s)
  status=0
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "${dict[@]}" "$out/corpus" "fuzz/corpus/$name" </dev/null >"$out/log.txt" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log.txt")
  read -r cov ft < <(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' "$out/log.txt" | tail -n 1) || true
  printf '%-22s %12s %8s %8s %6s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" $(($(date +%s) - start))
  if [ $status -ne 0 ]; then
    failed=1
    grep -m 1 -A 30 -E '^==[0-9]+==|ERROR: libFuzzer|runtime error' "$out/log.txt" || tail -n 30 "$out/log.txt"
    for input in "$out"/crash-* "$out"/timeout-* "$out"/oom-* "$out"/leak-*; do
      [ -e "$input" ] && echo "reproduce with: $build/fuzz/fuzz_$name $input"
    done
    echo "log: $out/log.txt"
  fi
done
exit $failed
