#!/usr/bin/env bash
# Sets up the machine, builds the program and shows it on the built-in demo disc. With a display
# the desktop program starts with the demo disc in a virtual drive; without one the demo disc is
# ripped to MP3 through the CLI into a folder. The track names come from the disc's CD-Text;
# freedb is not asked (the demo disc is not there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Only the programs and the demo disc: the tests are scripts/test.sh's to build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_TESTS=OFF >/dev/null
ninja -C build
config=$PWD/build/demo-config
mkdir -p "$config"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "A display is there: starting the desktop program on the demo disc (build/demo/demo.cue)."
  # The CD-Text names, and no freedb question for a disc it cannot know.
  for setting in CDText=1 CDDBQueryMode=0; do
    build/bin/brindleworth-cli --config-dir "$config" settings set "$setting" >/dev/null
  done
  BRINDLEWORTH_CONFIG_DIR=$config BRINDLEWORTH_VDRIVES=$PWD/build/demo/demo.cue exec build/bin/brindleworth
fi
echo "No display: ripping the demo disc through the command-line program instead."
out=${1:-$PWD/build/demo-rip}
mkdir -p "$out"
build/bin/brindleworth-cli --config-dir "$config" --image build/demo/demo.cue \
  --set "OutModule=LameEnc MPEG Layer 3 (*.mp3)" --set CDText=1 --set CDDBQueryMode=0 \
  --set Playlist=1 --set SFV=1 \
  rip --out "$out"
echo "The demo disc was ripped into: $out"
