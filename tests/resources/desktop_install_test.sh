#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a software centre read
# there: a valid launcher entry and metainfo that name each other, the icon the entry names, and
# the language files and help file in the installed program folder.
#   desktop_install_test.sh BUILD_DIR PROGRAM_DIR LANG_SOURCE_DIR DESKTOP_FILE_VALIDATE APPSTREAMCLI
# PROGRAM_DIR is the installed program folder, relative to the prefix.
set -euo pipefail
build=$1 program=$2 langs=$3 validate=$4 appstream=$5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "$*"; exit 1; }

entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry, found: ${entries[*]}"
"$validate" "${entries[0]}"
# Fails when the metainfo is invalid or its launchable names no installed desktop entry.
"$appstream" validate-tree --no-net --strict "$prefix"

[ -x "$prefix/bin/brindleworth" ] || fail "the program is not on the installed PATH (bin/brindleworth)"

icon=$(sed -n 's/^Icon=//p' "${entries[0]}")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon $icon is not installed"

for lng in "$langs"/*.lng quenwort.chm; do
  name=$(basename "$lng")
  [ -f "$prefix/$program/$name" ] || fail "$name is not in the installed program folder"
done
echo "desktop integration installed and valid"
