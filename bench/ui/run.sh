#!/usr/bin/env bash
# The desktop program's start-up, idle memory and paint gaps, under Xvfb:
#  1. hyperfine: start-up to the first painted main window (--quit-after-paint), target < 300 ms;
#  2. peak resident memory (VmHWM) of the program idle for three seconds, target < 80 MB;
#  3. the longest gap between paints of the main window and the progress dialog while a TOC
#     refresh, a freedb query (loopback server) and a rip of a 10-minute disc run on a virtual
#     drive limited to 48x (brindleworth-paint-gaps), target < 100 ms.
#   bench/ui/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export BRINDLEWORTH_CONFIG_DIR=$work/config BRINDLEWORTH_VDRIVES=$PWD/$build/demo/demo.cue
cli=$PWD/$build/bin/brindleworth-cli
for setting in NoEncoderRemind=1 CDDBQueryMode=0 CDText=1; do
  "$cli" settings set "$setting" >/dev/null
done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The paint-gap run: a 10-minute disc in a drive limited to 48x, a CDDB server on loopback that knows
# no disc (so the query ends without a box), the rip to WAV files in the work folder.
"$build/tools/brindleworth-make-disc" --out "$work/disc" --name gaps --minutes 10 --tracks 5 --no-text >/dev/null
cp "$work/disc/gaps.cue" "$work/disc/gaps48.cue"
{ cat "$work/disc/gaps.profile"; echo "speed = 48"; } >"$work/disc/gaps48.profile"
mkdir -p "$work/requests"
python3 tools/cddb_server/cddb_server.py --lifetime 600 --capture "$work/requests" >"$work/cddb.out" &
server=$!
for _ in $(seq 50); do grep -q '^PORT' "$work/cddb.out" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$work/cddb.out")
gap_config=$work/gap-config
for setting in NoEncoderRemind=1 CDDBQueryMode=0 CDDBSilent=1 "CDDBServer=127.0.0.1:$port" \
  "OutModule=Microsoft Waveform (*.wav)" "BaseOutDir=$work/out" UseDirTemplate=0; do
  BRINDLEWORTH_CONFIG_DIR=$gap_config "$cli" settings set "$setting" >/dev/null
done

cat >"$work/measure.sh" <<SCRIPT
set -eu
echo "start-up (load average \$(cut -d' ' -f1-3 /proc/loadavg)):"
hyperfine --warmup 3 --runs 20 --export-markdown "$work/startup.md" --export-json "$work/startup.json" \
  "$PWD/$build/bin/brindleworth --quit-after-paint"
"$PWD/$build/bin/brindleworth" &
pid=\$!
sleep 3
grep -E 'VmHWM|VmRSS' /proc/\$pid/status
kill \$pid
wait \$pid || true
echo "paint gaps (load average \$(cut -d' ' -f1-3 /proc/loadavg)):"
BRINDLEWORTH_CONFIG_DIR=$gap_config BRINDLEWORTH_VDRIVES=$work/disc/gaps48.cue \
  "$PWD/$build/bin/brindleworth-paint-gaps"
echo "ripped: \$(ls "$work/out" | wc -l) files, \$(du -sm "$work/out" | cut -f1) MB;" \
  "the CDDB server got \$(ls "$work/requests" | grep -c '\.req\$') requests"
SCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/measure.sh"
cat "$work/startup.md"
python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["results"][0]
print("start-up: median %.0f ms, fastest %.0f ms" % (r["median"] * 1000, r["min"] * 1000))' "$work/startup.json"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
