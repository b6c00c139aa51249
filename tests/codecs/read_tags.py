"""Prints an MP3 file's ID3v2 frames and its ID3v1 fields as mutagen reads them, one per line."""
import sys

from mutagen.id3 import ID3, ParseID3v1

path = sys.argv[1]
tags = ID3(path, translate=False, load_v1=False)
print("v2 version=%d.%d" % tags.version[:2])
for frame in tags.values():
    extra = ""
    if frame.FrameID == "COMM":
        extra = "[%s:%s]" % (frame.lang, frame.desc)
    print("v2 %s%s=%s" % (frame.FrameID, extra, "/".join(str(t) for t in frame.text)))
with open(path, "rb") as f:
    f.seek(-128, 2)
    v1 = ParseID3v1(f.read(128))
for key in sorted(v1 or {}):
    print("v1 %s=%s" % (key, "/".join(str(t) for t in v1[key].text)))
