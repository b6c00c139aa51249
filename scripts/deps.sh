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
  libdiscid-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins xvfb xauth x11-apps imagemagick xdotool
  fp-utils libchm-dev appstream desktop-file-utils librsvg2-bin
  libflac-dev flac libopusenc-dev libopus-dev opus-tools
  clang libclang-rt-14-dev clang-format
  debhelper dpkg-dev fakeroot lintian man-db bash-completion dbus-daemon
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
