"""Prints the Vorbis comments of a FLAC or Ogg Opus file as mutagen reads them, one per line."""
import sys

import mutagen

for key, value in sorted(mutagen.File(sys.argv[1]).tags):
    print("%s=%s" % (key.upper(), value))
