#!/usr/bin/env bash
# Every name in the icon resource file must point to an SVG that exists and renders, since Qt
# shows a missing or broken one as an empty button without any message. Names must be unique.
#   icons_test.sh ICONS.qrc RSVG_CONVERT
set -euo pipefail
qrc=$1 rsvg=$2
dir=$(dirname "$qrc")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0 count=0
aliases=$(sed -n 's/.*<file alias="\([^"]*\)">.*/\1/p' "$qrc")
dupes=$(sort <<<"$aliases" | uniq -d)
[ -z "$dupes" ] || { echo "names used twice: $dupes"; failed=1; }
while read -r file; do
  count=$((count + 1))
  for size in 16 32; do
    if ! "$rsvg" -w "$size" -h "$size" "$dir/$file" -o "$out/icon.png" 2>"$out/err"; then
      echo "$file does not render at $size px: $(cat "$out/err")"
      failed=1
    fi
  done
done < <(sed -n 's/.*<file[^>]*>\([^<]*\)<\/file>.*/\1/p' "$qrc")
[ "$count" -gt 0 ] || { echo "no files listed in $qrc"; exit 1; }
echo "$count icons checked"
exit $failed
