#!/usr/bin/env bash
# Rip-engine benchmark: a 74-minute disc image ripped by brindleworth-cli, timed with hyperfine.
#   bench/rip/run.sh [BUILD_DIR] [WORK_DIR]
# Compares fast mode to WAV with cp of the BIN file to the same disk, and Paranoia mode with fast
# mode, on an unlimited virtual drive and on one limited to 48x; then peak memory (GNU time) and
# the wall and CPU throughput of both modes. Writes the hyperfine tables into WORK_DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=${2:-$(mktemp -d /tmp/bw-bench-rip.XXXXXX)}
runs=${RUNS:-5}
slow_runs=${SLOW_RUNS:-1}
cli="$PWD/$build/bin/brindleworth-cli"
ninja -C "$build" brindleworth-cli brindleworth-make-disc wnaspi32 >/dev/null

mkdir -p "$work/disc" "$work/config" "$work/out"
if [ ! -f "$work/disc/long.cue" ]; then
  "$build/tools/brindleworth-make-disc" --out "$work/disc" --name long --minutes 74 --tracks 20 --no-text
  # The same image in a drive limited to 48x: a second sheet and profile over the same BIN.
  cp "$work/disc/long.cue" "$work/disc/long48.cue"
  { cat "$work/disc/long.profile"; echo "speed = 48"; } >"$work/disc/long48.profile"
fi
bytes=$(stat -c %s "$work/disc/long.bin")
echo "image: $bytes bytes ($((bytes / 2352)) sectors)"

rip() {  # rip IMAGE MODE: the rip command line, output into WORK_DIR/out
  echo "'$cli' --config-dir '$work/config' --image '$work/disc/$1.cue'" \
    "--set CDDBQueryMode=0 --set ReadMethod=0 --set 'OutModule=Microsoft Waveform (*.wav)'" \
    "--set UseDirTemplate=0 --set RipMode=$2 rip --out '$work/out' >/dev/null"
}
# Each run starts from an empty target and an image in the page cache (the machine may reclaim it
# between runs): the previous copy or rip is removed and the image read once, untimed.
clean="rm -rf '$work/out' '$work/copy.bin' && cat '$work/disc/long.bin' >/dev/null"

hyperfine --warmup 1 --runs "$runs" --prepare "$clean" \
  --export-markdown "$work/unlimited.md" --export-json "$work/unlimited.json" \
  -n cp "cp '$work/disc/long.bin' '$work/copy.bin'" \
  -n fast "$(rip long 1)" \
  -n paranoia "$(rip long 2)"
hyperfine --runs "$slow_runs" --prepare "$clean" --export-markdown "$work/48x.md" \
  -n fast-48x "$(rip long48 1)" \
  -n paranoia-48x "$(rip long48 2)"

for mode in 1 2; do
  eval "$clean"
  /usr/bin/time -f "RipMode=$mode: %e s elapsed, %U s user, %S s system, peak RSS %M KB" \
    bash -c "$(rip long "$mode")"
done

# Throughput of the unlimited drive: PCM bytes over mean wall time and over mean CPU time.
python3 - "$work/unlimited.json" "$bytes" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size = int(sys.argv[2])
cp = results["cp"]["mean"]
for name in ("fast", "paranoia"):
    r = results[name]
    cpu = r["user"] + r["system"]
    print(f"{name}: {size / r['mean'] / 1e6:.0f} MB/s wall, {size / cpu / 1e6:.0f} MB/s CPU, "
          f"{cp / r['mean']:.2f} of cp's throughput")
PY
echo "results: $work/unlimited.md $work/48x.md"
