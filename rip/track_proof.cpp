#include "rip/track_proof.h"

#include "checksum/crc32.h"
#include "drive/read_methods.h"
#include "rip/normalize.h"

TrackProof::TrackProof(uint32_t sectors, bool first, bool last) : ar_(sectors * (kSectorBytes / 4), first, last) {}

void TrackProof::Add(const uint8_t* pcm, size_t bytes) {
  crc_ = CrcUpdate(crc_, pcm, bytes);
  peak_ = ChunkPeak(pcm, bytes, peak_);
  ar_.Add(pcm, bytes);
}
