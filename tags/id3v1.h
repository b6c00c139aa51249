// The 128-byte ID3v1.1 tag at the end of an MP3 file.
#pragma once
#include <cstddef>
#include <cstdio>

#include "tags/track_texts.h"

// Writes the track's tag at the current position of file (open for binary writing, behind the
// audio): "TAG", Title, Artist, Album (30 bytes each), Year (4), Comment (28), a zero byte, the
// track number, the genre's index in the genre list (its first 63 bytes) or 255. Texts are ISO-8859-1 (a character
// outside it becomes "?"), cut at the field width and padded with zero bytes. Returns the bytes written, 128 on
// success.
size_t WriteId3v1Tag(FILE* file, const TrackTexts& track);
