// The job's cue sheet: one FILE per ripped track, so that players that read cue sheets play the
// files as the disc, and the disc's texts travel with them.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "disc/gap_detect.h"
#include "disc/toc.h"

struct CueSheetTrack {
  // A ripped track's file as the rip lists it.
  CueSheetTrack(int number = 0, std::string file = {}, std::string title = {}, std::string performer = {})
      : Number(number), File(std::move(file)), Title(std::move(title)), Performer(std::move(performer)) {}

  int Number;        // the disc's track number
  std::string File;  // the file as written, relative to the sheet's folder
  std::string Title, Performer;
  std::string Isrc;    // 12 characters; none when empty
  unsigned Flags = 0;  // FLAGS: 0x01 PRE, 0x02 DCP
  // The image form: INDEX 00 and INDEX 01 in sectors from the image's start; no INDEX 00 when
  // Index0 does not lie before Index1.
  int32_t Index0 = -1, Index1 = 0;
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

// The sheet of one image file holding the whole disc from LBA 0, the audio hidden before track 1
// included: every track's INDEX 00 and INDEX 01 where they were found, its ISRC and flags.
std::string FormatImageCueSheet(const CueSheetDisc& disc, const std::string& imageFile);

// The audio tracks of such a sheet from the disc's TOC (LBA form) and its detected gaps; a track
// whose INDEX 00 was not found has none.
void SetImageTracks(const Toc& lbaToc, const DiscGaps& gaps, CueSheetDisc* disc);
