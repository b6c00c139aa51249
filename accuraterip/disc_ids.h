// The AccurateRip disc ids of a TOC and the path of the disc's dBAR file in the database.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One TOC track: its INDEX 01 LBA (the real start, before any session-gap correction) and
// whether it is a data track.
struct ArTocTrack {
  int32_t Start = 0;
  bool Data = false;
};

struct AccurateRipIds {
  uint32_t Id1 = 0;       // sum of the audio tracks' starts and the lead-out
  uint32_t Id2 = 0;       // the same weighted by the audio track's ordinal (lead-out: count + 1)
  uint32_t FreedbId = 0;  // the freedb disc id over all tracks, data tracks included
  int AudioTracks = 0;
};

// The ids of a disc: tracks in TOC order, leadOut the LBA of the disc's final lead-out (the last
// session's, also on an Enhanced CD). Audio tracks count from 1 whatever their TOC number.
AccurateRipIds ComputeAccurateRipIds(const std::vector<ArTocTrack>& tracks, int32_t leadOut);

// Where the database keeps a disc's file, below its base URL (see ExpandDbarPath).
inline constexpr char kDbarPathPattern[] = "{c1}/{c2}/{c3}/dBAR-{tracks}-{id1}-{id2}-{freedb}.bin";

// The file's path after kDbarPathPattern: "a/1/7/dBAR-004-0000171a-000059b4-0d001c04.bin" (the
// three lowest hex digits of Id1, lowest first, then the name).
std::string DbarPath(const AccurateRipIds& ids);

// The path after a pattern of fields: {c1} {c2} {c3} the lowest, second and third hex digit of Id1,
// {tracks} the audio-track count ("%03d"), {id1} {id2} {freedb} the ids ("%08x"); other text stays
// as it is. False, with *error naming it, for an unknown or unclosed field.
bool ExpandDbarPath(const std::string& pattern, const AccurateRipIds& ids, std::string* path, std::string* error);

// Which entry of a dBAR chunk (0-based) belongs to TOC track `index`, or -1 for a data track.
// Entries follow the audio tracks, except on a disc that starts with a data track, where entry k
// belongs to TOC track k (the data track holds an empty entry).
int DbarEntryIndex(const std::vector<ArTocTrack>& tracks, int index);
