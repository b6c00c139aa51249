#!/usr/bin/env bash
# Gap-detection benchmark: a 74-minute, 20-track image with a pregap before every track after the
# first (2 to 4 seconds), a 40-frame hidden track and an ISRC per track, in a drive limited to 48x;
# detection timed with hyperfine through READ CD Q and, on a second profile of the same image,
# through SEEK and READ SUB-CHANNEL, each also with 5 % bad Q CRCs.
#   bench/gaps/run.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=${2:-$(mktemp -d /tmp/bw-bench-gaps.XXXXXX)}
mkdir -p "$work"
runs=${RUNS:-3}
ninja -C "$build" brindleworth-gap-bench wnaspi32 >/dev/null
bench="$PWD/$build/bench/brindleworth-gap-bench"

sectors=333000
per=$((sectors / 20))
msf() { printf '%02d:%02d:%02d' $(($1 / 4500)) $(($1 / 75 % 60)) $(($1 % 75)); }
{
  echo 'FILE "long.bin" BINARY'
  for t in $(seq 1 20); do
    printf '  TRACK %02d AUDIO\n    ISRC XYBLG26%05d\n' "$t" "$t"
    start=$(((t - 1) * per))
    if [ "$t" = 1 ]; then
      echo "    INDEX 00 00:00:00"
      echo "    INDEX 01 $(msf 40)"
    else
      echo "    INDEX 00 $(msf $((start - 150 - 75 * (t % 3))))"
      echo "    INDEX 01 $(msf "$start")"
    fi
  done
} >"$work/long.cue"
truncate -s $((sectors * 2352)) "$work/long.bin"
for variant in q q-bad sub sub-bad; do
  cp "$work/long.cue" "$work/$variant.cue"
done
echo "speed = 48" >"$work/q.profile"
printf 'speed = 48\nsubq.bad_crc = 0.05\n' >"$work/q-bad.profile"
printf 'speed = 48\nsubchannel = none\n' >"$work/sub.profile"
printf 'speed = 48\nsubchannel = none\nsubq.bad_crc = 0.05\n' >"$work/sub-bad.profile"

for variant in q q-bad sub sub-bad; do "$bench" "$work/$variant.cue" | head -3; done
hyperfine --runs "$runs" --export-markdown "$work/gaps.md" \
  -n "READ CD Q, 48x" "'$bench' '$work/q.cue' >/dev/null" \
  -n "READ CD Q, 48x, 5 % bad CRCs" "'$bench' '$work/q-bad.cue' >/dev/null" \
  -n "READ SUB-CHANNEL, 48x" "'$bench' '$work/sub.cue' >/dev/null" \
  -n "READ SUB-CHANNEL, 48x, 5 % bad CRCs" "'$bench' '$work/sub-bad.cue' >/dev/null"
cat "$work/gaps.md"
