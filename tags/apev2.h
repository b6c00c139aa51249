// The APEv2 tag of a Monkey's Audio file: the track's texts and what the disc's record adds, under
// the item keys Picard uses.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tags/track_texts.h"

using ApeItem = std::pair<std::string, std::string>;  // key, UTF-8 value (several values: zero bytes between)

// Artist, Album, Title, Comment, Genre, Year (the full date) when not empty, Track ("n" or
// "n/total"), Disc when known, then each further field under its APEv2 key.
std::vector<ApeItem> ApeItems(const TrackTexts& track);

// Appends a tag of items (header, items, footer) at the end of file, which has none yet. False
// when a write failed.
bool AppendApeTag(FILE* file, const std::vector<ApeItem>& items);
