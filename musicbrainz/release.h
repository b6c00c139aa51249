// The releases of a MusicBrainz disc id answer (JSON, ws/2) reduced to the texts the track table
// takes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "disc/disc_record.h"
#include "musicbrainz/disc_id.h"

struct MusicBrainzTrack {
  std::string title;
  std::string artist;  // the track's artist credits joined with their join phrases
};

// One release with the medium that holds the disc. Every text is UTF-8 as the service sends it.
struct MusicBrainzRelease {
  std::string title;
  std::string artist;  // the release's artist credits, joined
  std::string year;    // the first four digits of the release date; empty when it has none
  std::string country;
  std::string label;  // the first label of its label information
  std::string genre;  // the genre, else the tag, with the highest count
  int mediumCount = 0;
  int discNumber = 0;                    // the chosen medium's position
  std::vector<MusicBrainzTrack> tracks;  // the chosen medium's tracks in order
  DiscRecord record;                     // the release and the chosen medium beyond the table's texts
};

// Reads the answer of a disc id lookup, or of the fuzzy TOC lookup (both list "releases"). For
// each release, in the service's order, the medium that holds the disc is chosen: the one that
// lists the disc id, else the first whose track count equals the disc's audio tracks. Releases
// without such a medium are left out. The record takes the ids, dates, label, catalogue number,
// barcode, country and format, and per track its ISRC (the recording's first) and ids. False when the text is not a
// JSON object with a "releases" array; the entries themselves are read leniently (a missing text is empty).
bool ParseMusicBrainzReleases(std::string_view json, const MusicBrainzDisc& disc,
                              std::vector<MusicBrainzRelease>* releases);
