// Answers of the MusicBrainz web service (JSON) read for a disc of three audio tracks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "musicbrainz/release.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MusicBrainzDisc disc;
  disc.id = "abcdefghijklmnopqrstuvwxyz0-";
  disc.toc = "1+3+68600+150+20000+40000";
  disc.firstTrack = 1;
  disc.lastTrack = 3;
  std::vector<MusicBrainzRelease> releases;
  ParseMusicBrainzReleases(std::string_view(reinterpret_cast<const char*>(data), size), disc, &releases);
  return 0;
}
