#!/usr/bin/env bash
# Verified-rip benchmark: verified mode against fast and Paranoia mode on the 74-minute image in a
# virtual drive limited to 48x, with a matching dBAR file served by the loopback AccurateRip server.
#   bench/accuraterip/run.sh [BUILD_DIR] [WORK_DIR]        (RUNS: hyperfine runs, default 2)
# NO_BUILD=1 takes the programs in BUILD_DIR as they are (a copy of bin/ and tools/ will do);
# FAST_AND_VERIFIED=1 leaves Paranoia mode out.
# The three rips run side by side in one hyperfine call; the tables go into WORK_DIR. Afterwards the
# last verified rip's output shows whether every track matched (otherwise the figure is not of
# the case the target is about).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=${2:-$(mktemp -d /tmp/bw-bench-ar.XXXXXX)}
runs=${RUNS:-2}
cli="$PWD/$build/bin/brindleworth-cli"
[ -n "${NO_BUILD:-}" ] || ninja -C "$build" brindleworth-cli brindleworth-make-disc wnaspi32 >/dev/null

mkdir -p "$work/disc" "$work/config" "$work/out"
if [ ! -f "$work/disc/long48.cue" ]; then
  "$build/tools/brindleworth-make-disc" --out "$work/disc" --name long48 --minutes 74 --tracks 20 --no-text \
    --dbar "$work/db"
  echo "speed = 48" >>"$work/disc/long48.profile"
fi

# The server lives as long as the benchmark: it is this script's child and ends with it.
coproc server { exec python3 tools/accuraterip_server/accuraterip_server.py --files "$work/db" --lifetime 86400; }
trap 'kill "$server_PID" 2>/dev/null || true' EXIT
read -r _ port _ _ <&"${server[0]}"
base="http://127.0.0.1:$port/accuraterip/"
echo "dBAR server on $base; $(find "$work/db" -name '*.bin')"

rip() {  # rip MODE: the rip command line, output into WORK_DIR/out
  echo "'$cli' --config-dir '$work/config' --image '$work/disc/long48.cue'" \
    "--set CDDBQueryMode=0 --set ReadMethod=0 --set 'OutModule=Microsoft Waveform (*.wav)'" \
    "--set UseDirTemplate=0 --set AccurateRipServer=$base --set RipMode=$1 rip --out '$work/out'"
}
clean="rm -rf '$work/out' && cat '$work/disc/long48.bin' >/dev/null"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
paranoia=(-n paranoia "$(rip 2) >/dev/null")
[ -z "${FAST_AND_VERIFIED:-}" ] || paranoia=()
hyperfine --runs "$runs" --prepare "$clean" --export-markdown "$work/verified.md" --export-json "$work/verified.json" \
  -n fast "$(rip 1) >/dev/null" \
  -n verified "$(rip 3) >'$work/verified.txt'" \
  "${paranoia[@]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work/verified.json" <<'PY'
import json, statistics, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
fast = statistics.median(results["fast"]["times"])
for name in [n for n in ("fast", "verified", "paranoia") if n in results]:
    median = statistics.median(results[name]["times"])
    print(f"{name}: median {median:.3f} s, {median / fast:.3f} of fast")
PY
echo "verified rip: $(grep -c 'matched (v1' "$work/verified.txt") tracks matched," \
  "$(grep -c 'reading it again' "$work/verified.txt" || true) read again"
echo "results: $work/verified.md"
