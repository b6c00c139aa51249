#!/usr/bin/env bash
# The desktop program's start-up and idle memory on the demo disc, under Xvfb:
#  1. hyperfine: start-up to the first painted main window (--quit-after-paint), target < 300 ms;
#  2. peak resident memory (VmHWM) of the program idle for three seconds, target < 80 MB.
#   bench/ui/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRINDLEWORTH_CONFIG_DIR=$work/config BRINDLEWORTH_VDRIVES=$PWD/$build/demo/demo.cue
for setting in NoEncoderRemind=1 CDDBQueryMode=0 CDText=1; do
  "$build/bin/brindleworth-cli" settings set "$setting" >/dev/null
done
cat >"$work/measure.sh" <<SCRIPT
set -eu
hyperfine --warmup 3 --runs 20 --export-markdown "$work/startup.md" "$PWD/$build/bin/brindleworth --quit-after-paint"
"$PWD/$build/bin/brindleworth" &
pid=\$!
sleep 3
grep -E 'VmHWM|VmRSS' /proc/\$pid/status
kill \$pid
wait \$pid || true
SCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/measure.sh"
cat "$work/startup.md"
