// A CUE sheet as written: files, tracks, indexes, gaps, sessions and the text lines that feed
// CD-Text. Positions are in sectors (frames of 1/75 s) from the start of the track's file.
#pragma once
#include <array>
#include <string>
#include <vector>

enum TrackMode { kModeAudio, kModeMode1_2048, kModeMode1_2352, kModeMode2_2336, kModeMode2_2352 };

// Bytes per sector that a track of this mode takes in its file.
int SectorSizeInFile(TrackMode mode);

// CD-Text fields a sheet can carry, in pack-type order (0x80 + index), as far as sheets name them.
enum CueText { kTextTitle, kTextPerformer, kTextSongwriter, kTextComposer, kTextArranger, kTextMessage, kTextCount };

struct CueFile {
  std::string Path;   // resolved against the sheet's folder
  bool Wave = false;  // WAVE file (RIFF PCM) rather than raw BINARY
  int Line = 0;
};

struct CueTrack {
  int Number = 0;
  TrackMode Mode = kModeAudio;
  int File = 0;  // index into CueSheet::Files
  // The FILE before File, when INDEX 00 lies at its end and INDEX 01 in File; -1 otherwise.
  int PregapFile = -1;
  int Session = 1;
  int Pregap = 0;                // PREGAP: generated silence before the track, not in the file
  int Postgap = 0;               // POSTGAP: generated silence after it
  int Index0 = -1;               // INDEX 00 position in the file, -1 when absent
  int Index1 = -1;               // INDEX 01 position in the file
  std::vector<int> MoreIndexes;  // INDEX 02, 03, ... positions in the file, in order
  unsigned Control = 0;          // FLAGS: 0x01 PRE, 0x02 DCP, 0x08 4CH (0x04 data is added by layout)
  std::string Isrc;              // ISRC: 12 characters, upper case; empty without one
  std::array<std::string, kTextCount> Text;
  int Line = 0;  // the TRACK line
};

struct CueSheet {
  std::string Path;
  std::vector<CueFile> Files;
  std::vector<CueTrack> Tracks;
  std::array<std::string, kTextCount> DiscText;
  std::string Genre;       // REM GENRE
  std::string Catalog;     // CATALOG: the media catalogue number, 13 digits; empty without one
  std::string CdTextFile;  // CDTEXTFILE, resolved against the sheet's folder
  int CdTextFileLine = 0;
};

// Parses the sheet at path. On failure *error is "<path>:<line>: <reason>" and false is returned.
// Referenced files are resolved but not opened here.
bool ParseCueSheet(const std::string& path, CueSheet* sheet, std::string* error);
