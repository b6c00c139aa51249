/*
 * Takes a track's CRC-32, peak and AccurateRip checksums from its PCM in the order it is written.
 * It also copies the bytes of three sector windows whose places are fixed at construction.
 */
#include "rip/track_proof.h"

#include <algorithm>

#include "checksum/crc32.h"
#include "drive/read_methods.h"
#include "rip/normalize.h"

TrackProof::TrackProof(uint32_t sectors, bool first, bool last) : ar_(sectors * (kSectorBytes / 4), first, last) {
  const uint32_t edge = std::min(kEdgeSectors, sectors), middle = std::min(kMiddleSectors, sectors);
  windows_[size_t(TrackWindow::Head)] = {0, edge, {}};
  // The middle window is centred: a 20-sector track keeps sectors 8 to 11. On a track shorter than
  // the windows, they cover all of it and overlap.
  windows_[size_t(TrackWindow::Middle)] = {(sectors - middle) / 2, middle, {}};
  windows_[size_t(TrackWindow::Tail)] = {sectors - edge, edge, {}};
}

void TrackProof::Add(const uint8_t* pcm, size_t bytes) {
  crc_ = CrcUpdate(crc_, pcm, bytes);
  peak_ = ChunkPeak(pcm, bytes, peak_);
  ar_.Add(pcm, bytes);
  // Each chunk's overlap with a window, counted in bytes since the first Add, is appended, so a
  // window fills across chunk boundaries; Add must be called in track order.
  const uint64_t from = written_, to = written_ + bytes;
  for (Kept& kept : windows_) {
    const uint64_t begin = uint64_t(kept.First) * kSectorBytes, end = begin + uint64_t(kept.Count) * kSectorBytes;
    const uint64_t a = std::max(begin, from), b = std::min(end, to);
    if (a < b) kept.Bytes.insert(kept.Bytes.end(), pcm + (a - from), pcm + (b - from));
  }
  written_ = to;
}
