#!/usr/bin/env bash
# Encoder module speed: a rip of a synthetic image through each module against the encoder alone
# on the same audio as WAV files, measured side by side in one hyperfine run per pair; prints the
# means, medians, the ratio module / encoder, the load average before the pair and the sizes of
# both sides' files.
#
#   bench/codecs/run.sh [BUILD_DIR] [WORK_DIR]     (default build-rel, BUILD_DIR/codecs-bench)
#   MINUTES=74 TRACKS=20 RUNS=2                    (image, hyperfine runs; these are the defaults)
#   PAIRS="aac wma cmdline flac opus ape"          (which pairs; default all)
#
# BUILD_DIR is configured as a Release build if it is not one yet, and what the bench needs is
# built in it. Both sides write into WORK_DIR (one disk). Before every run, untimed, the side's
# previous files are removed and its input is read once, so the rip reads the image from the
# page cache as the encoder reads its WAV files. The rip reads the image through the virtual
# drive at full speed (no speed limit in the drive profile) and asks no disc database.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-rel}
minutes=${MINUTES:-74}
tracks=${TRACKS:-20}
runs=${RUNS:-2}
pairs=${PAIRS:-"aac wma cmdline flac opus ape"}
scripts/deps.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" -j2 brindleworth-make-disc brindleworth-cli wnaspi32 bw_codec_faac bw_codec_wmaudsdk \
  bw_codec_macdll bw_plugin_flac bw_plugin_opus >/dev/null
work=${2:-$build/codecs-bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)
cli=$(cd "$build/bin" && pwd)/brindleworth-cli
image="disc${minutes}x${tracks}"
if [ ! -f "$work/$image.cue" ]; then
  "$build/tools/brindleworth-make-disc" --out "$work" --name "$image" --minutes "$minutes" \
    --tracks "$tracks" --no-text >/dev/null
  rm -rf "$work/wav"
fi
[ -d "$work/wav" ] || /usr/bin/python3 bench/mp3/split_image.py "$work/$image.cue" "$work/wav"

rip() {  # module name, extra settings...
  local module=$1; shift
  local args=(--config-dir "$work/config" --set "OutModule=$module" --set CDDBQueryMode=0
              --set ReadMethod=0 --set UseDirTemplate=0)
  for s in "$@"; do args+=(--set "$s"); done
  echo "'$cli' ${args[*]@Q} --image '$work/$image.cue' rip --out '$work/out/module' >/dev/null"
}
each_wav() {  # command with {in} and {out} for one file, output extension
  echo "for f in '$work'/wav/*.wav; do n=\$(basename \"\$f\" .wav); $(printf '%s' "$1" |
    sed "s|{in}|\"\$f\"|; s|{out}|'$work/out/encoder'/\"\$n\".$2|"); done"
}
size_of() { find "$1" -type f -name "*.$2" -printf '%s\n' | awk '{s += $1} END {print s + 0}'; }
compare() {  # name, module's file extension, rip command, encoder command, encoder's extension
  echo "== $1   $(date -u '+%F %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  hyperfine --runs "$runs" --export-json "$work/$1.json" --export-markdown "$work/$1.md" \
    --prepare "rm -rf '$work/out/module' '$work/config'; mkdir -p '$work/out/module' '$work/config'; cat '$work/$image.bin' >/dev/null" \
    --prepare "rm -rf '$work/out/encoder'; mkdir -p '$work/out/encoder'; cat '$work'/wav/*.wav >/dev/null" \
    -n module "$3" -n encoder "$4" >/dev/null
  /usr/bin/python3 - "$work/$1.json" "$(size_of "$work/out/module" "$2")" \
    "$(size_of "$work/out/encoder" "${5:-$2}")" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
m, e = r["module"], r["encoder"]
print("module  mean %.2f s, median %.2f s, user+sys %.1f s, %s bytes" % (m["mean"], m["median"], m["user"] + m["system"], sys.argv[2]))
print("encoder mean %.2f s, median %.2f s, user+sys %.1f s, %s bytes" % (e["mean"], e["median"], e["user"] + e["system"], sys.argv[3]))
print("ratio module / encoder: means %.3f, medians %.3f, sizes %.4f" % (m["mean"] / e["mean"], m["median"] / e["median"], int(sys.argv[2]) / int(sys.argv[3])))
PY
}
flac5="flac -s -f -5 -o {out} {in}"
mkdir -p "$work/out" "$work/config"
for pair in $pairs; do
  case $pair in
    # The module at the settings ffmpeg's encoder uses by default: Low Complexity, the encoder's
    # own bandwidth, temporal noise shaping on, mid/side left to the encoder; 64000 bit/s per
    # channel is 128k for both.
    aac) compare aac aac "$(rip 'MPEG-AAC Advanced Audio Coding (*.aac)' AACObjectType=1 AACBitrate=64000 \
           AACBandwidth=0 AACUseTNS=1 AACAllowMidside=1 WriteID3v2=0)" \
           "$(each_wav 'ffmpeg -nostdin -v error -y -i {in} -c:a aac -b:a 128k -f adts {out}' aac)" ;;
    wma) compare wma wma "$(rip 'Windows Media Audio (*.wma)' Bitrate=128)" \
           "$(each_wav 'ffmpeg -nostdin -v error -y -i {in} -c:a wmav2 -b:a 128k {out}' wma)" ;;
    cmdline) compare cmdline flac "$(rip 'Command Line Encoder Interface (*.*)' CmdProfile=flac)" \
               "$(each_wav "$flac5" flac)" ;;
    flac) compare flac flac "$(rip 'FLAC (*.flac)')" "$(each_wav "$flac5" flac)" ;;
    opus) compare opus opus "$(rip 'Opus (*.opus)')" "$(each_wav 'opusenc --quiet --bitrate 160 {in} {out}' opus)" ;;
    ape)
      compare ape ape "$(rip "Monkey's Audio Lossless Compressor (*.ape)" MACLevel=2000)" \
        "$(each_wav "$flac5" flac)" flac
      # The size goal is flac -8's size: one untimed encode.
      rm -rf "$work/out/encoder" && mkdir -p "$work/out/encoder"
      eval "$(each_wav 'flac -s -f -8 -o {out} {in}' flac)"
      echo "flac -8: $(size_of "$work/out/encoder" flac) bytes" ;;
    *) echo "unknown pair: $pair" >&2; exit 2 ;;
  esac
done
