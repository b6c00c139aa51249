"""Prints the APEv2 items of a file as mutagen reads them, one "key=value" line each in key order;
with "set KEY VALUE" first, adds that item and saves."""
import sys

import mutagen.apev2

path = sys.argv[1]
tag = mutagen.apev2.APEv2(path)
if len(sys.argv) == 5 and sys.argv[2] == "set":
    tag[sys.argv[3]] = sys.argv[4]
    tag.save(path)
for key in sorted(tag.keys()):
    print("%s=%s" % (key, tag[key]))
