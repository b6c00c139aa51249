#!/usr/bin/env bash
# MP3 speed: the 74-minute image encoded through the LAME module at CBR 192 (joint stereo), and
# ripped to MP3 by the command-line program when it can rip, each against Debian's `lame -b 192`
# encoding the same audio from WAV files. Target: at most 1.05 times the encoder's own time.
#
#   bench/mp3/run.sh [WORKDIR]     (default build-bench/mp3)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" brindleworth-make-disc brindleworth-mp3-bench brindleworth-cli bw_codec_lame_enc >/dev/null
work=${1:-$build/mp3}
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ ! -f "$work/disc74.cue" ]; then
  "$build/tools/brindleworth-make-disc" --out "$work" --name disc74 --minutes 74 --tracks 12 >/dev/null
fi
[ -f "$work/wav/track12.wav" ] || /usr/bin/python3 bench/mp3/split_image.py "$work/disc74.cue" "$work/wav"

seconds() { /usr/bin/python3 -c 'import time; print("%.3f" % time.monotonic())'; }
elapsed() { /usr/bin/python3 -c "print('%.2f' % ($2 - $1))"; }
ratio() { /usr/bin/python3 -c "print('%.3f x the encoder alone' % ($1 / $2))"; }

rm -rf "$work/lame" "$work/module" "$work/rip" && mkdir -p "$work/lame" "$work/module" "$work/rip"
start=$(seconds)
for wav in "$work"/wav/*.wav; do
  lame --quiet -b 192 "$wav" "$work/lame/$(basename "$wav" .wav).mp3"
done
lame_time=$(elapsed "$start" "$(seconds)")
echo "lame -b 192 on the WAV files:       ${lame_time} s"

module_time=$("$build/bench/brindleworth-mp3-bench" "$work/module" "$work"/wav/*.wav)
echo "LAME module, 40-sector chunks:      ${module_time} s  ($(ratio "$module_time" "$lame_time"))"

cli="$build/bin/brindleworth-cli"
if "$cli" --help 2>&1 | grep -qE '^ +rip'; then
  config="$work/config"
  mkdir -p "$config"
  set_options=(--set "OutModule=LameEnc MPEG Layer 3 (*.mp3)" --set BitrateMode=1 --set Bitrate=192
               --set ChannelMode=2 --set CDDBQueryMode=0)
  start=$(seconds)
  "$cli" --config-dir "$config" "${set_options[@]}" --image "$work/disc74.cue" rip --out "$work/rip" >/dev/null
  rip_time=$(elapsed "$start" "$(seconds)")
  echo "rip of the image to MP3:            ${rip_time} s  ($(ratio "$rip_time" "$lame_time"))"
else
  echo "rip of the image to MP3:            not measured (brindleworth-cli has no rip command yet)"
fi
