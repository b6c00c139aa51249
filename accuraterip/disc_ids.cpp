#include "accuraterip/disc_ids.h"

#include <cstdio>

namespace {

int DigitSum(int32_t value) {
  int sum = 0;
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
    digits += DigitSum(Seconds(track.Start));
    if (track.Data) continue;
    ++ids.AudioTracks;
    const uint32_t start = static_cast<uint32_t>(track.Start);
    ids.Id1 += start;
    ids.Id2 += (start > 0 ? start : 1) * static_cast<uint32_t>(ids.AudioTracks);
  }
  const uint32_t end = static_cast<uint32_t>(leadOut);
  ids.Id1 += end;
  ids.Id2 += (end > 0 ? end : 1) * static_cast<uint32_t>(ids.AudioTracks + 1);
  const int32_t length = tracks.empty() ? 0 : Seconds(leadOut) - Seconds(tracks.front().Start);
  ids.FreedbId = static_cast<uint32_t>(digits % 255) << 24 | static_cast<uint32_t>(length) << 8 |
                 static_cast<uint32_t>(tracks.size());
  return ids;
}

std::string DbarPath(const AccurateRipIds& ids) {
  char path[64];
  std::snprintf(path, sizeof path, "%x/%x/%x/dBAR-%03d-%08x-%08x-%08x.bin", ids.Id1 & 0xF, ids.Id1 >> 4 & 0xF,
                ids.Id1 >> 8 & 0xF, ids.AudioTracks, ids.Id1, ids.Id2, ids.FreedbId);
  return path;
}

int DbarEntryIndex(const std::vector<ArTocTrack>& tracks, int index) {
  if (index < 0 || static_cast<size_t>(index) >= tracks.size() || tracks[size_t(index)].Data) return -1;
  if (tracks.front().Data) return index;
  int audio = 0;
  for (int i = 0; i < index; ++i) audio += !tracks[size_t(i)].Data;
  return audio;
}
