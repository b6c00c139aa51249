#!/usr/bin/env bash
# Sets up the machine, builds the program and rips the built-in demo disc to MP3 into a folder.
# The track names come from the disc's CD-Text; freedb is not asked (the demo disc is not there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
out=${1:-$PWD/build/demo-rip}
config=$PWD/build/demo-config
mkdir -p "$out" "$config"
build/bin/brindleworth-cli --config-dir "$config" --image build/demo/demo.cue \
  --set "OutModule=LameEnc MPEG Layer 3 (*.mp3)" --set CDText=1 --set CDDBQueryMode=0 \
  --set Playlist=1 --set SFV=1 \
  rip --out "$out"
echo "The demo disc was ripped into: $out"
