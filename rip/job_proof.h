// What a job proves about its tracks: the AccurateRip answer for the disc, each track's copy CRC,
// peak and AccurateRip result, and the files that carry it: the rip log and the cue sheet.
#pragma once
#include <string>
#include <vector>

#include "accuraterip/disc_ids.h"
#include "accuraterip/lookup.h"
#include "config/settings.h"
#include "ctdb/lookup.h"
#include "ctdb/verdict.h"
#include "disc/toc.h"
#include "disc/track_list.h"
#include "rip/cue_writer.h"
#include "rip/rip_log.h"
#include "rip/track_proof.h"

struct JobProof {
  bool Lookup = false;  // the database was asked
  ArLookup Answer;
  AccurateRipIds Ids;
  std::vector<ArTocTrack> Tracks;
  int FirstAudio = -1, LastAudio = -1;  // rows of the disc's first and last audio track
  int32_t AudioEnd = 0;                 // where the last audio track ends
  int32_t ReadOffset = 0;               // the drive's correction, in samples
  bool Normalized = false;              // the files hold scaled audio, which the database never saw
  bool CtdbAsked = false;               // the CUETools database was asked too
  CtdbLookup Ctdb;
  std::vector<uint32_t> AudioSectors;  // every audio track's length, which its checksums depend on
  std::vector<int64_t> CtdbCrcs;       // the ripped audio tracks' checksums; -1: not ripped
  RipLog Log;
  CueSheetDisc Cue;
};

// The drive's read offset for settings.ReadOffsets ("VENDOR PRODUCT=+6;..."); 0 when not listed.
int32_t ReadOffsetFor(const char* offsets, const std::string& identity);

// Takes the disc's layout, the drive's identity and offset, and, when settings ask for it (the
// AccurateRip setting or RipMode 3), the database's answer. toc is the job's (session gap
// corrected: the last audio track ends at the audio session's lead-out); driveToc is the TOC as
// the drive reports it, whose real data-track starts the disc's freedb id takes. A driveToc with
// another track count than toc is not this disc's and toc stands in. Blocking: the rip thread
// calls it.
void StartJobProof(JobProof& proof, const Settings& settings, const Toc& toc, const Toc& driveToc,
                   const std::string& driveIdentity);

// A new proof for the track of this row; sectors: its length.
TrackProof NewTrackProof(const JobProof& proof, int row, uint32_t sectors);
// How the database judges the track's checksums; NotComparable for normalised audio.
ArTrackResult JudgeTrack(const JobProof& proof, int row, const TrackProof& track);
// Keeps the track's CUETools database checksum for the disc's and says how the database's
// records judge it, as one line in *text.
CtdbResult CheckCtdb(JobProof& proof, int row, const TrackProof& track, std::string* text);
// The database's answer as one line for the log.
std::string DescribeLookup(const JobProof& proof);

// Writes the rip log and the cue sheet the settings ask for, named by settings.LogFmt over the
// rows (settings.OutputDir ends with "/"); their paths join *files. False when one could not be
// written.
bool WriteProofFiles(const JobProof& proof, const Settings& settings, const TrackList& rows,
                     std::vector<std::string>* files);
