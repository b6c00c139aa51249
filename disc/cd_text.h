// CD-Text: the text packs of READ TOC format 5, written into the track list (block 0 only).
#pragma once
#include <cstdint>

#include "disc/track_list.h"

// CD-Text answers longer than this (length field included) are not requested.
constexpr uint32_t kCdTextMaxLength = 4096;

// Lower-cases the ASCII letters of a zero-terminated string, then upper-cases its first letter
// and every letter that follows a space.
void CapitalizeWords(char* text);

// Writes the strings of a READ TOC format 5 answer into the list. `length` counts the whole
// answer (its header's data length + 2); packs start at byte 4. Title, performer and message
// strings of block 0 go to track n's row (n - firstTrack, as the TOC numbers the rows) or, for
// track 0, to every row. An empty string leaves its row alone; a lone TAB repeats the previous
// track's text. The genre record (a code, then a text) gives every row the disc's genre.
// Returns the number of strings written.
int ApplyCdTextPacks(const uint8_t* answer, uint32_t length, TrackList& list, bool capitalize, int firstTrack = 1);

// Reads the current drive's CD-Text into the program's track list, capitalised when the settings
// say so. Returns the number of strings written; 0 when the disc has no CD-Text.
int ReadCdText();
