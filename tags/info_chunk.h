// The RIFF LIST/INFO chunk that carries a track's texts in a WAV file.
#pragma once
#include <cstddef>
#include <cstdio>

#include "tags/track_texts.h"

// Writes the track's chunk at the current position of file (open for binary writing): "IART",
// "ICMT", "ICOP" ("Yes" when copyright is on, else "None"), "ICRD", "IGNR", "INAM", "ISFT"
// ("Brindleworth 1.4"), in this order, the track's texts only when not empty, in UTF-8, each zero-terminated and padded
// to an even size. The chunk's size field is patched last; the file is left positioned behind the chunk. Returns the
// chunk's bytes; the same track gives the same count on every call. Short writes only make it smaller.
size_t WriteInfoChunk(FILE* file, const TrackTexts& track, bool copyright);
