#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Safe to run again:
# packages already present are left alone and nothing is downloaded for them.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libcdparanoia-dev libmp3lame-dev libvorbis-dev libogg-dev
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev
  ffmpeg cksfv libcdio-utils python3 python3-mutagen vorbis-tools lame hyperfine
  libdiscid-dev
  libcurl4-openssl-dev libssl-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
