// A drive's CD-Text answer (READ TOC format 5) written into a track list of three rows.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "disc/cd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool capitalize : {false, true}) {
    TrackList list;
    for (int row = 0; row < 3; ++row) list.InsertRow(row, "Track", kImageAudio);
    ApplyCdTextPacks(data, static_cast<uint32_t>(size), list, capitalize);
  }
  return 0;
}
