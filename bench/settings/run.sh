#!/usr/bin/env bash
# Reading settings.reg: `brindleworth-cli settings get MaxRip` over settings files of 10,000,
# 40,000 and 200,000 values (the program's own values plus filler names), side by side in one
# hyperfine call. Linear reading keeps the ratio of the times near the ratio of the sizes.
#   bench/settings/run.sh [BUILD_DIR] [WORK_DIR]        (RUNS: hyperfine runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=${2:-$(mktemp -d /tmp/bw-bench-settings.XXXXXX)}
cli="$PWD/$build/bin/brindleworth-cli"
ninja -C "$build" brindleworth-cli >/dev/null

commands=()
for count in 10000 40000 200000; do
  mkdir -p "$work/c$count"
  python3 - "$work/c$count/settings.reg" "$count" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    out.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth]\n")
    out.write('"MaxRip"=dword:0000001a\n')
    for i in range(count - 1):
        out.write(f'"Filler{i:06d}"=dword:{i:08x}\n' if i % 2 else f'"Filler{i:06d}"="text {i}"\n')
PY
  commands+=(-n "$count values" "'$cli' --config-dir '$work/c$count' settings get MaxRip >/dev/null")
done
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine --runs "${RUNS:-5}" --export-markdown "$work/settings.md" --export-json "$work/settings.json" "${commands[@]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/settings.json" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
first = statistics.median(results[0]["times"])
for r in results:
    median = statistics.median(r["times"])
    print(f"{r['command']}: median {median:.3f} s, {median / first:.2f} x the 10,000-value file")
PY
echo "Tables in $work"
