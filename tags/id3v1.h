// The 128-byte ID3v1.1 tag at the end of an MP3 file.
#pragma once
#include <cstddef>
#include <cstdio>

// Writes the tag of the track at row (0-based) of gTrackList at the current position of file
// (open for binary writing, behind the audio): "TAG", Title, Artist, Album (30 bytes each), Year
// (4), Comment (28), a zero byte, the track number row + 1, the genre's index in the genre list or
// 255. Texts are ISO-8859-1 (a character outside it becomes "?"), cut at the field width and
// padded with zero bytes. Returns the bytes written, 128 on success.
size_t WriteId3v1Tag(FILE* file, int row);
