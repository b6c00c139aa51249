#!/usr/bin/env bash
# The desktop program for real under Xvfb, driven by keys as a user would: start on the demo disc,
# refresh, rip every track to WAV through the dialogs, exit. The WAV files must hold the image's
# sectors byte for byte and the settings file must have been saved.
set -euo pipefail
program=$1
cue=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRINDLEWORTH_CONFIG_DIR=$work/config BRINDLEWORTH_VDRIVES=$cue
unset QT_QPA_PLATFORM  # the program must open real windows on the X server for xdotool
cli=$(dirname "$program")/brindleworth-cli
for setting in NoEncoderRemind=1 CDDBQueryMode=0 "OutModule=Microsoft Waveform (*.wav)" "BaseOutDir=$work/out"; do
  "$cli" settings set "$setting" >/dev/null
done

cat >"$work/drive.sh" <<SCRIPT
set -eu
"$program" &
pid=\$!
# There is no window manager: each key goes to the program's active window, given the focus first.
key() {
  sleep 1.5
  xdotool search --onlyvisible --pid \$pid --name . | tail -1 | xargs -I{} xdotool windowfocus --sync {}
  xdotool key --delay 150 "\$@"
}
xdotool search --sync --onlyvisible --name '^Brindleworth' >/dev/null
key alt+c t          # CD > Refresh TOC
key alt+c r          # CD > Rip...
key Return           # OK on the Rip settings sheet
for i in \$(seq 120); do [ \$(ls "$work/out"/*.wav 2>/dev/null | wc -l) -ge 4 ] && break; sleep 0.5; done
sleep 2
key Return           # Close
key alt+f e          # File > Exit
wait \$pid
SCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/drive.sh"

test -f "$BRINDLEWORTH_CONFIG_DIR/settings.reg" || { echo "settings were not saved"; exit 1; }
/usr/bin/python3 - "$cue" "$work/out" <<'PY'
import glob, re, sys
cue, out = sys.argv[1], sys.argv[2]
image = open(cue[:-3] + "bin", "rb").read()
starts = [(int(m) * 60 + int(s)) * 75 + int(f) for m, s, f in re.findall(r"INDEX 01 (\d+):(\d+):(\d+)", open(cue).read())]
ends = starts[1:] + [len(image) // 2352]
files = sorted(glob.glob(out + "/**/*.wav", recursive=True))
assert len(files) == len(starts), files
datas = set()
for path in files:
    wav = open(path, "rb").read()
    at = wav.index(b"data")
    size = int.from_bytes(wav[at + 4:at + 8], "little")
    datas.add(wav[at + 8:at + 8 + size])
for start, end in zip(starts, ends):
    assert image[start * 2352:end * 2352] in datas, f"track at {start} differs"
print(f"{len(files)} WAV files match the image")
PY
