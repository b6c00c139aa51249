/*
 * CtdbTrackSpan finds the bytes of one track that lie inside the checksummed stretch. CtdbTrackCrc
 * feeds only those bytes of PCM, arriving in order, to zlib's CRC-32. CtdbDiscCrc joins the track
 * CRCs with crc32_combine, using the same spans' lengths, so the spans and the join must be built
 * from one sectors vector.
 */
#include "ctdb/disc_crc.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr uint64_t kSectorBytes = 2352;
constexpr uint64_t kStride = 10;  // sectors

}  // namespace

CtdbSpan CtdbTrackSpan(const std::vector<uint32_t>& sectors, size_t index) {
  uint64_t total = 0, start = 0;
  for (size_t i = 0; i < sectors.size(); ++i) {
    if (i == index) start = total;
    total += sectors[i];
  }
  if (index >= sectors.size() || total < 2 * kStride) return {};
  // What the disc's checksum covers, then the track's share of it.
  const uint64_t coveredBegin = kStride, coveredEnd = kStride + (total - 2 * kStride) / kStride * kStride;
  const uint64_t begin = std::max(coveredBegin, start), end = std::min(coveredEnd, start + sectors[index]);
  if (end <= begin) return {};
  return {(begin - start) * kSectorBytes, (end - start) * kSectorBytes};
}

void CtdbTrackCrc::Add(const uint8_t* pcm, size_t bytes) {
  const uint64_t from = written_, to = written_ + bytes;
  // The chunk is clipped to the span; bytes before Begin or past End still advance written_, but
  // they are not hashed.
  const uint64_t a = std::max(span_.Begin, from), b = std::min(span_.End, to);
  for (uint64_t at = a; at < b;) {  // zlib takes 32-bit lengths
    const uInt piece = uInt(std::min<uint64_t>(b - at, 1u << 30));
    crc_ = uint32_t(crc32(crc_, pcm + (at - from), piece));
    at += piece;
  }
  written_ = to;
}

uint32_t CtdbDiscCrc(const std::vector<uint32_t>& trackCrcs, const std::vector<uint32_t>& sectors) {
  uLong crc = 0;
  for (size_t i = 0; i < trackCrcs.size() && i < sectors.size(); ++i) {
    const CtdbSpan span = CtdbTrackSpan(sectors, i);
    // Tracks with an empty span add nothing, and each combine needs the exact byte length of the
    // CRC that is appended.
    if (span.End > span.Begin) crc = crc32_combine(crc, trackCrcs[i], z_off_t(span.End - span.Begin));
  }
  return uint32_t(crc);
}
