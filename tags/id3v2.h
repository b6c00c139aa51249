// The ID3v2.3 tag at the start of an MP3 or AAC file: the track's texts, number and encoder name.
#pragma once
#include <cstddef>
#include <cstdio>

#include "tags/track_texts.h"

// Writes the track's tag into file, a new, still empty file open for binary writing: "TIT2", "TPE1", "TALB", "TYER",
// "TCON" and "COMM" for the texts that are not empty (the genre's first 127 bytes, the comment's first 507), then
// "TRCK" and "TENC", no padding. Texts that ISO-8859-1 holds are written in it (encoding 0), others as UTF-16 with a
// byte-order mark (encoding 1). The tag size in the header at offset 0 is patched last; the file is left positioned
// behind the tag. Returns the bytes written (10 + all frames); short writes only make it smaller.
size_t WriteId3v2Tag(FILE* file, const TrackTexts& track);
