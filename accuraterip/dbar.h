// The database's answer for one disc (a dBAR file) and how a ripped track is judged against it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "accuraterip/disc_ids.h"

struct DbarEntry {
  uint8_t Confidence = 0;  // submissions that gave this CRC
  uint32_t Crc = 0;        // a v1 or a v2 value; the file does not say which
  uint32_t Frame450 = 0;
};

// One set of CRCs for the whole disc: a pressing, or the v2 values of one.
struct DbarChunk {
  int TrackCount = 0;
  uint32_t Id1 = 0, Id2 = 0, FreedbId = 0;
  std::vector<DbarEntry> Entries;  // TrackCount entries
};

// Reads a whole dBAR file: chunks of a 13-byte header (track count, three little-endian ids) and
// 9 bytes per track, back to back. False, with *error saying why, for an empty file, a chunk of
// zero tracks, or bytes that are not whole chunks; *chunks is then empty.
bool ParseDbar(const uint8_t* data, size_t size, std::vector<DbarChunk>* chunks, std::string* error);

enum class ArStatus {
  NotPresent,  // the database has no file for this disc (or no value for this track)
  NotMatched,  // it has values, and none equals the track's v1 or v2
  Matched,
  NotComparable,  // the track's audio was changed after reading (normalised): its checksums prove nothing
};

struct ArTrackResult {
  ArStatus Status = ArStatus::NotPresent;
  int Version = 0;     // Matched: 1 or 2, the checksum of the best match
  int Confidence = 0;  // Matched: the best matching entry's confidence
  int Chunk = -1;      // Matched: its chunk, 0-based (the pressing)
  int Total = 0;       // the confidences of this track's entries in every chunk of the disc
};

// Judges one track against the chunks whose header matches ids; entry is the track's entry index
// (DbarEntryIndex). Entries with CRC 0 are no value and never match. The best match is the one of
// highest confidence, v1 before v2 on a tie.
ArTrackResult MatchTrack(const std::vector<DbarChunk>& chunks, const AccurateRipIds& ids, int entry, uint32_t v1,
                         uint32_t v2);

// One line for logs and front ends: "matched (v1, confidence 12 of 17, pressing 1)", "not matched
// (17 submissions in the database)", "not present in the database" or "not compared (normalised
// audio is not comparable with the database)".
std::string DescribeArResult(const ArTrackResult& result);
