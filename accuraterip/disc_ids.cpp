/*
 * Derives the AccurateRip ids from a TOC, expands a dBAR path pattern from those ids, and maps TOC
 * tracks to chunk entries. ComputeAccurateRipIds yields the AccurateRipIds that ExpandDbarPath
 * formats, and DbarPath does the same with the built-in kDbarPathPattern.
 */
#include "accuraterip/disc_ids.h"

#include <cstdio>

namespace {

int DigitSum(int32_t value) {
  int sum = 0;
  // Zero or a negative value gives 0.
  for (; value > 0; value /= 10) sum += value % 10;
  return sum;
}

// Seconds since the start of the lead-in, as the freedb id counts them.
int32_t Seconds(int32_t lba) { return (lba + 150) / 75; }

}  // namespace

AccurateRipIds ComputeAccurateRipIds(const std::vector<ArTocTrack>& tracks, int32_t leadOut) {
  AccurateRipIds ids;
  int digits = 0;
  for (const ArTocTrack& track : tracks) {
    // The digit sum covers every track, data tracks included, so it is taken before the data-track
    // skip.
    digits += DigitSum(Seconds(track.Start));
    if (track.Data) continue;
    ++ids.AudioTracks;
    const uint32_t start = static_cast<uint32_t>(track.Start);
    ids.Id1 += start;
    // A start of 0 counts as 1, so a first audio track at LBA 0 with ordinal 1 adds 1 to Id2.
    ids.Id2 += (start > 0 ? start : 1) * static_cast<uint32_t>(ids.AudioTracks);
  }
  const uint32_t end = static_cast<uint32_t>(leadOut);
  ids.Id1 += end;
  ids.Id2 += (end > 0 ? end : 1) * static_cast<uint32_t>(ids.AudioTracks + 1);
  // With a lead-out at LBA 150000 and a first start at 0: 150150 / 75 = 2002, minus 150 / 75 = 2,
  // gives 2000 seconds.
  const int32_t length = tracks.empty() ? 0 : Seconds(leadOut) - Seconds(tracks.front().Start);
  // The digit sum mod 255 goes in the top byte, the length in the middle bits, and the count of
  // all TOC tracks in the low byte.
  ids.FreedbId = static_cast<uint32_t>(digits % 255) << 24 | static_cast<uint32_t>(length) << 8 |
                 static_cast<uint32_t>(tracks.size());
  return ids;
}

std::string DbarPath(const AccurateRipIds& ids) {
  std::string path, error;
  // kDbarPathPattern holds only known, closed fields, so this expansion does not fail and its
  // error is dropped.
  ExpandDbarPath(kDbarPathPattern, ids, &path, &error);
  return path;
}

bool ExpandDbarPath(const std::string& pattern, const AccurateRipIds& ids, std::string* path, std::string* error) {
  path->clear();
  for (size_t at = 0; at < pattern.size();) {
    if (pattern[at] != '{') {
      *path += pattern[at++];
      continue;
    }
    const size_t end = pattern.find('}', at);
    // For an unclosed field the rest of the pattern is taken; it matches no known name and ends in
    // the unknown-field error.
    const std::string field = pattern.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    char text[16] = {};
    if (field == "{c1}" || field == "{c2}" || field == "{c3}")
      std::snprintf(text, sizeof text, "%x", ids.Id1 >> (4 * (field[2] - '1')) & 0xF);
    else if (field == "{tracks}")
      std::snprintf(text, sizeof text, "%03d", ids.AudioTracks);
    else if (field == "{id1}" || field == "{id2}" || field == "{freedb}")
      std::snprintf(text, sizeof text, "%08x", field == "{id1}" ? ids.Id1 : field == "{id2}" ? ids.Id2 : ids.FreedbId);
    else {
      *error = "the dBAR path pattern has an unknown field " + field;
      return false;
    }
    *path += text;
    // Only a known field gets here, and a known field is closed, so end is a real position.
    at = end + 1;
  }
  return true;
}

int DbarEntryIndex(const std::vector<ArTocTrack>& tracks, int index) {
  if (index < 0 || static_cast<size_t>(index) >= tracks.size() || tracks[size_t(index)].Data) return -1;
  if (tracks.front().Data) return index;
  int audio = 0;
  for (int i = 0; i < index; ++i) audio += !tracks[size_t(i)].Data;
  return audio;
}
