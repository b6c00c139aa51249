#!/usr/bin/env bash
# Encoder module speed: a rip of a synthetic image through each module against the encoder alone
# on the same audio as WAV files, measured in one hyperfine run per pair; prints the medians and
# the ratio module / encoder.
#
#   bench/codecs/run.sh [BUILD_DIR] [WORK_DIR]     (default build, BUILD_DIR/codecs-bench)
#   MINUTES=74 RUNS=3 bench/codecs/run.sh          (image length, hyperfine runs; defaults 74 and 3)
#   PAIRS="aac wma cmdline flac opus ape"          (which pairs; default all)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=${2:-$build/codecs-bench}
minutes=${MINUTES:-74}
runs=${RUNS:-3}
pairs=${PAIRS:-"aac wma cmdline flac opus ape"}
ninja -C "$build" brindleworth-make-disc brindleworth-cli bw_codec_faac bw_codec_wmaudsdk bw_codec_macdll \
  bw_plugin_flac bw_plugin_opus >/dev/null
mkdir -p "$work"
work=$(cd "$work" && pwd)
cli=$(cd "$build/bin" && pwd)/brindleworth-cli
image="disc${minutes}"
if [ ! -f "$work/$image.cue" ]; then
  "$build/tools/brindleworth-make-disc" --out "$work" --name "$image" --minutes "$minutes" --tracks 12 --no-text >/dev/null
  rm -rf "$work/wav"
fi
[ -d "$work/wav" ] || /usr/bin/python3 bench/mp3/split_image.py "$work/$image.cue" "$work/wav"
# The rip reads the image through the page cache, as the encoders read their WAV files.
cat "$work/$image.bin" "$work"/wav/*.wav >/dev/null

rip() {  # module name, extra settings...
  local module=$1; shift
  local args=(--config-dir "$work/config" --set "OutModule=$module" --set CDDBQueryMode=0 --set ReadMethod=0)
  for s in "$@"; do args+=(--set "$s"); done
  echo "'$cli' ${args[*]@Q} --image '$work/$image.cue' rip --out '$work/out'"
}
each_wav() {  # command with {in} and {out} for one file, output extension
  echo "for f in '$work'/wav/*.wav; do n=\$(basename \"\$f\" .wav); $(printf '%s' "$1" | sed "s|{in}|\"\$f\"|; s|{out}|'$work/out'/\"\$n\".$2|"); done"
}
compare() {  # name, rip command, encoder command
  echo "== $1"
  hyperfine --runs "$runs" --prepare "rm -rf '$work/out' '$work/config'; mkdir -p '$work/out' '$work/config'" \
    --export-json "$work/$1.json" -n module "$2" -n encoder "$3" >/dev/null
  /usr/bin/python3 -c 'import json,sys; r={x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print("median module %.2f s, encoder %.2f s, ratio %.3f" % (r["module"], r["encoder"], r["module"] / r["encoder"]))' "$work/$1.json"
}
mkdir -p "$work/config"
for pair in $pairs; do
  case $pair in
    aac) compare aac "$(rip 'MPEG-AAC Advanced Audio Coding (*.aac)' AACObjectType=1 AACBitrate=64000 WriteID3v2=0)" \
           "$(each_wav 'ffmpeg -nostdin -v error -y -i {in} -c:a aac -b:a 128k -f adts {out}' aac)" ;;
    wma) compare wma "$(rip 'Windows Media Audio (*.wma)' Bitrate=128)" \
           "$(each_wav 'ffmpeg -nostdin -v error -y -i {in} -c:a wmav2 -b:a 128k {out}' wma)" ;;
    cmdline) compare cmdline "$(rip 'Command Line Encoder Interface (*.*)' CmdProfile=flac)" \
               "$(each_wav 'flac -s -f -5 -o {out} {in}' flac)" ;;
    flac) compare flac "$(rip 'FLAC (*.flac)')" "$(each_wav 'flac -s -f -5 -o {out} {in}' flac)" ;;
    opus) compare opus "$(rip 'Opus (*.opus)')" "$(each_wav 'opusenc --quiet --bitrate 160 {in} {out}' opus)" ;;
    ape) compare ape "$(rip "Monkey's Audio Lossless Compressor (*.ape)" MACLevel=2000)" \
           "$(each_wav 'flac -s -f -5 -o {out} {in}' flac)" ;;
  esac
done
