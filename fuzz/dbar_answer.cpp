// dBAR files as the AccurateRip database answers them; every track of every parsed chunk is then
// judged against that chunk's ids, so the matching reads what the parser built. A track judged by
// its own entry's CRC must match, at that entry's confidence or better.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "accuraterip/dbar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<DbarChunk> chunks;
  std::string error;
  if (!ParseDbar(data, size, &chunks, &error)) return 0;
  for (const DbarChunk& chunk : chunks) {
    AccurateRipIds ids;
    ids.AudioTracks = chunk.TrackCount;
    ids.Id1 = chunk.Id1;
    ids.Id2 = chunk.Id2;
    ids.FreedbId = chunk.FreedbId;
    for (int entry = -1; entry <= chunk.TrackCount; ++entry) {
      const DbarEntry probe = entry >= 0 && entry < chunk.TrackCount ? chunk.Entries[size_t(entry)] : DbarEntry();
      const ArTrackResult result = MatchTrack(chunks, ids, entry, probe.Crc, ~probe.Crc);
      DescribeArResult(result);
      if (probe.Crc != 0 && (result.Status != ArStatus::Matched || result.Confidence < probe.Confidence ||
                             result.Total < result.Confidence))
        std::abort();
    }
  }
  return 0;
}
