// The Vorbis comments (Ogg Vorbis, FLAC, Opus) a track carries beyond TITLE, ARTIST, ALBUM, DATE,
// GENRE, COMMENT, TRACKNUMBER and TRACKTOTAL, which every writer already has.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tags/track_texts.h"

using VorbisComment = std::pair<std::string, std::string>;  // field name, UTF-8 value

// DISCNUMBER and DISCTOTAL when the disc number is known, then each further field under its
// Vorbis name, one comment per value.
std::vector<VorbisComment> FurtherVorbisComments(const TrackTexts& track);
