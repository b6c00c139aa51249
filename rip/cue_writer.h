// The job's cue sheet: one FILE per ripped track, so that players that read cue sheets play the
// files as the disc, and the disc's texts travel with them.
#pragma once
#include <string>
#include <vector>

struct CueSheetTrack {
  int Number = 0;    // the disc's track number
  std::string File;  // the file as written, relative to the sheet's folder
  std::string Title, Performer;
};

struct CueSheetDisc {
  std::string Title, Performer, Genre, Date;
  std::string DiscId;   // freedb disc id, 8 hex digits; none when empty
  std::string Catalog;  // the disc's 13-digit media catalogue number; none when empty
  std::vector<CueSheetTrack> Tracks;
};

// The sheet's text (UTF-8, "\n" line ends). Each file starts at its track's INDEX 01, since the
// rip appends a track's gap to the track before it. A double quote inside a text becomes a single
// one and control characters become spaces, because the format has no escapes. The FILE type
// follows the extension: WAVE for .wav, MP3 for .mp3, AIFF for .aif/.aiff, BINARY otherwise.
std::string FormatCueSheet(const CueSheetDisc& disc);
