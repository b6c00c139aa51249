// A rip fixture with a loopback AccurateRip database that knows the inserted image's own checksums.
#pragma once
#include <cstdint>
#include <vector>

#include "accuraterip/disc_ids.h"
#include "accuraterip/track_checksum.h"
#include "tests/accuraterip/ar_fixture.h"
#include "tests/rip/rip_fixture.h"
#include "tools/demo_disc/dbar_file.h"

class ArRipFixture : public RipFixture {
 protected:
  // The disc's ids, and a dBAR file holding the image's own checksums (v1, confidence 5).
  AccurateRipIds Ids() const {
    std::vector<ArTocTrack> tracks;
    for (int i = 0; i < gToc.TrackCount(); ++i) tracks.push_back({gToc.Address(i), gToc.IsData(i)});
    return ComputeAccurateRipIds(tracks, gToc.Address(gToc.TrackCount()));
  }
  std::vector<uint8_t> ImageDbar() const {
    const AccurateRipIds ids = Ids();
    std::vector<uint32_t> v1;
    for (int row = 0; row < ids.AudioTracks; ++row) {
      const std::vector<uint8_t> pcm = TrackPcm(row);
      ArTrackChecksum sum(uint32_t(pcm.size() / 4), row == 0, row + 1 == ids.AudioTracks);
      sum.Add(pcm.data(), pcm.size());
      v1.push_back(sum.V1());
    }
    return DbarChunkBytes(ids, v1, 5);
  }
  TestArServer server_;
};
