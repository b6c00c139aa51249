"""Cuts the tracks of a single-file BINARY CUE image into WAV files (track01.wav, ...)."""
import os
import re
import sys
import wave

cue_path, out_dir = sys.argv[1], sys.argv[2]
folder = os.path.dirname(cue_path)
bin_name, starts = None, []
with open(cue_path, encoding="utf-8") as cue:
    for line in cue:
        file_match = re.match(r'\s*FILE\s+"(.+)"\s+BINARY', line)
        index_match = re.match(r"\s*INDEX\s+01\s+(\d+):(\d+):(\d+)", line)
        if file_match:
            bin_name = file_match.group(1)
        elif index_match:
            m, s, f = (int(x) for x in index_match.groups())
            starts.append(((m * 60) + s) * 75 + f)
data_path = os.path.join(folder, bin_name)
sectors = os.path.getsize(data_path) // 2352
os.makedirs(out_dir, exist_ok=True)
with open(data_path, "rb") as data:
    for number, start in enumerate(starts, 1):
        end = starts[number] if number < len(starts) else sectors
        data.seek(start * 2352)
        with wave.open(os.path.join(out_dir, "track%02d.wav" % number), "wb") as out:
            out.setnchannels(2)
            out.setsampwidth(2)
            out.setframerate(44100)
            out.writeframes(data.read((end - start) * 2352))
