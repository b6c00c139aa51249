#!/usr/bin/env bash
# Sets up the machine, builds the program and rips the built-in demo disc into a folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
out=${1:-$PWD/build/demo-rip}
config=$PWD/build/demo-config
mkdir -p "$out" "$config"
build/bin/brindleworth-cli --config-dir "$config" --image build/demo/demo.cue rip --out "$out"
echo "The demo disc was ripped into: $out"
