// The ID3v2 tag (version 2.3 or 2.4) at the start of an MP3 or AAC file: the track's texts,
// number and encoder name, and what the disc's record adds under the frames Picard uses.
#pragma once
#include <cstddef>
#include <cstdio>

#include "tags/track_texts.h"

// Writes the track's tag into file, a new, still empty file open for binary writing: "TIT2", "TPE1", "TALB", "TYER"
// (version 3) or "TDRC" with the full date (version 4), "TCON" and "COMM" for the texts that are not empty (the
// genre's first 127 bytes, the comment's first 507), then "TRCK" ("n/total" when the total is known), "TPOS" when
// the disc number is known, the further fields (TagNames::Id3; version 3 writes "TORY" for "TDOR") and "TENC", no
// padding. Texts that ISO-8859-1 holds are written in it (encoding 0), others as UTF-16 with a byte-order mark
// (encoding 1, version 3) or UTF-8 (encoding 3, version 4); version 4 has synchsafe frame sizes. The tag size in the
// header at offset 0 is patched last; the file is left positioned behind the tag. Returns the bytes written (10 +
// all frames); short writes only make it smaller. A version other than 4 writes version 3.
size_t WriteId3v2Tag(FILE* file, const TrackTexts& track, int version = 3);
