#!/usr/bin/env bash
# Builds the Debian package from the working tree and checks it with lintian:
#   scripts/package.sh           leaves build-package/brindleworth_*.deb
#   scripts/package.sh --check   then installs it with apt, runs both programs from /usr/bin and
#                                removes it again, failing if a file of the package is left behind
# A package build is a Release build of its own (no tests); where ccache is installed it is used.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1-}" = --check ] && check=true
scripts/deps.sh

out=$PWD/build-package
rm -rf "$out"
mkdir -p "$out/src"
# The tracked files and new ones not ignored: what a commit of the tree would hold.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  [ -e "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$out/src"

[ -d /usr/lib/ccache ] && export PATH=/usr/lib/ccache:$PATH
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log"
  echo "The package did not build; the whole log is $out/build.log"
  exit 1
}
deb=$(ls "$out"/brindleworth_*.deb)
lintian --fail-on error,warning --display-info "$out"/brindleworth_*.changes
echo "Built $deb"
$check || exit 0

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L brindleworth)
trap 'apt-get remove -y -qq brindleworth >/dev/null 2>&1 || true' EXIT
[ "$(command -v brindleworth-cli)" = /usr/bin/brindleworth-cli ]
/usr/bin/brindleworth-cli --version
config=$(mktemp -d)
# The installed program finds every module and plug-in in its own folder, as the build's does.
if [ -x build/bin/brindleworth-cli ]; then
  diff <(BRINDLEWORTH_CONFIG_DIR=$config /usr/bin/brindleworth-cli modules) \
    <(BRINDLEWORTH_CONFIG_DIR=$config build/bin/brindleworth-cli modules)
fi
BRINDLEWORTH_CONFIG_DIR=$config timeout 60 xvfb-run -a /usr/bin/brindleworth --quit-after-paint
rm -rf "$config"
echo "brindleworth --quit-after-paint: ok"

apt-get remove -y -qq brindleworth >/dev/null
trap - EXIT
left=$(while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # Folders shared with other packages stay; a file or a folder of our own must not.
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg -S "$path" >/dev/null 2>&1 || echo "$path"
  else
    echo "$path"
  fi
done <<<"$files")
if [ -n "$left" ]; then
  echo "apt-get remove left behind:"
  echo "$left"
  exit 1
fi
echo "Installed, ran and removed cleanly"
