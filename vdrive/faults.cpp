#include "vdrive/faults.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

uint64_t NextRandom(uint64_t* state) {
  uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double NextUnit(uint64_t* state) { return double(NextRandom(state) >> 11) * (1.0 / 9007199254740992.0); }

int32_t FirstFailingSector(const DriveProfile& profile, std::vector<int>* errorsLeft, int32_t lba, int32_t count) {
  int32_t first = -1;
  for (size_t i = 0; i < profile.Errors.size(); ++i) {
    const ErrorRange& range = profile.Errors[i];
    if (range.Last < lba || range.First >= lba + count) continue;
    if (range.Count >= 0) {
      if ((*errorsLeft)[i] == 0) continue;
      --(*errorsLeft)[i];
    }
    int32_t bad = std::max(range.First, lba);
    if (first < 0 || bad < first) first = bad;
  }
  return first;
}

namespace {

constexpr int kFrameBytes = 4;  // one stereo sample frame
constexpr int32_t kSectorFrames = 588;

void ReadAudioOrSilence(const DiscImage& image, int32_t lba, uint8_t* out) {
  int t = lba >= 0 && lba < image.LeadOut() ? image.TrackAt(lba) : -1;
  if (t < 0 || image.Tracks[size_t(t)].IsData() || !ReadRawSector(image, lba, out)) std::memset(out, 0, kSectorBytes);
}

// Sectors of an audio read; those beyond the disc's edges (an overreading drive) are silence.
bool ReadAudioSpan(const DiscImage& image, int32_t lba, int32_t count, uint8_t* out) {
  if (lba >= 0 && lba + count <= image.LeadOut()) return ReadAudioSectors(image, lba, count, out);
  for (int32_t i = 0; i < count; ++i) ReadAudioOrSilence(image, lba + i, out + size_t(i) * kSectorBytes);
  return true;
}

void Flag(uint8_t* c2, size_t at, size_t length) {
  for (size_t i = at; i < at + length; ++i) c2[i / 8] |= uint8_t(0x80 >> (i % 8));
}

// Overwrites a few short bursts of samples, as a scratch that the drive's correction missed; a
// drive that knows it flags them in c2 (when given).
void Damage(uint8_t* sector, uint64_t* random, uint8_t* c2) {
  for (int burst = 0; burst < 8; ++burst) {
    size_t at = size_t(NextRandom(random) % (kSectorBytes - 32)) & ~size_t(1);
    for (int i = 0; i < 32; ++i) sector[at + size_t(i)] ^= uint8_t(NextRandom(random) | 1);
    if (c2) Flag(c2, at, 32);
  }
}

// The request shifted by shift frames, with one dropped or repeated frame when the skip rate
// strikes: reads enough sectors more on each side that both take real neighbouring audio (or the
// silence beyond the disc's edges, which is what a drive overreading there returns).
bool ReadShifted(const DiscImage& image, const DriveProfile& profile, uint64_t* random, std::vector<uint8_t>* wide,
                 int shift, int32_t lba, int32_t count, uint8_t* out) {
  const int32_t margin = (std::abs(shift) + kSectorFrames - 1) / kSectorFrames + 1;
  size_t bytes = size_t(count) * kSectorBytes;
  if (wide->size() < bytes + 2 * size_t(margin) * kSectorBytes) wide->resize(bytes + 2 * size_t(margin) * kSectorBytes);
  uint8_t* sectors = wide->data() + size_t(margin) * kSectorBytes;
  for (int32_t m = 1; m <= margin; ++m) {
    ReadAudioOrSilence(image, lba - m, sectors - size_t(m) * kSectorBytes);
    ReadAudioOrSilence(image, lba + count + m - 1, sectors + bytes + size_t(m - 1) * kSectorBytes);
  }
  if (!ReadAudioSpan(image, lba, count, sectors)) return false;
  const uint8_t* from = sectors + shift * kFrameBytes;
  if (profile.SkipRate > 0 && NextUnit(random) < profile.SkipRate) {
    size_t frames = bytes / kFrameBytes;
    size_t at = (1 + NextRandom(random) % (frames - 1)) * kFrameBytes;
    bool drop = NextRandom(random) & 1;
    std::memcpy(out, from, at);
    if (drop)
      std::memcpy(out + at, from + at + kFrameBytes, bytes - at);
    else
      std::memcpy(out + at, from + at - kFrameBytes, bytes - at);
  } else {
    std::memcpy(out, from, bytes);
  }
  return true;
}

}  // namespace

bool ReadFaultyAudio(const DiscImage& image, const DriveProfile& profile, uint64_t* random, std::vector<uint8_t>* wide,
                     int32_t lba, int32_t count, uint8_t* out, uint8_t* c2) {
  int shift = profile.Offset;
  if (profile.JitterRate > 0 && NextUnit(random) < profile.JitterRate) {
    int amount = 1 + int(NextRandom(random) % uint64_t(profile.JitterMax));
    shift += (NextRandom(random) & 1) ? amount : -amount;
  }
  shift = std::max(-kMaxOffsetFrames, std::min(kMaxOffsetFrames, shift));
  if (shift || profile.SkipRate > 0) {
    if (!ReadShifted(image, profile, random, wide, shift, lba, count, out)) return false;
  } else if (!ReadAudioSpan(image, lba, count, out)) {
    return false;
  }
  for (const ScratchRange& scratch : profile.Scratches) {
    for (int32_t s = std::max(scratch.First, lba); s <= scratch.Last && s < lba + count; ++s) {
      uint8_t* sector = out + size_t(s - lba) * kSectorBytes;
      uint8_t* flags = c2 && scratch.Flagged ? c2 + size_t(s - lba) * kC2Bytes : nullptr;
      if (scratch.Stable) {
        uint64_t fixed = profile.Seed ^ (uint64_t(uint32_t(s)) * 0x9E3779B97F4A7C15ull);
        Damage(sector, &fixed, flags);
      } else if (NextUnit(random) < scratch.Rate) {
        Damage(sector, random, flags);
      }
    }
  }
  // A drive whose C2 lies flags bytes it read well.
  if (c2 && profile.C2FalseRate > 0) {
    for (int32_t i = 0; i < count; ++i)
      if (NextUnit(random) < profile.C2FalseRate)
        Flag(c2 + size_t(i) * kC2Bytes, size_t(NextRandom(random) % (kSectorBytes - 32)), 32);
  }
  return true;
}

void ReadFaultySubQ(const DiscImage& image, const DriveProfile& profile, uint64_t* random, int32_t lba,
                    uint8_t q[kSubQBytes]) {
  BuildSubQ(image, profile.QLate ? lba - 1 : lba, q);
  if (profile.QBadCrcRate > 0 && NextUnit(random) < profile.QBadCrcRate)
    q[1 + NextRandom(random) % 9] ^= uint8_t(1 + NextRandom(random) % 255);  // the CRC finds any one-byte change
}

int32_t ReportedPositionSector(const DiscImage& image, const DriveProfile& profile, uint64_t* random, int32_t lba) {
  int32_t sector = profile.QLate ? lba - 1 : lba;
  // A few steps back at most: frames other than positions come once in fifty, bad CRCs at a rate below 1.
  for (int step = 0; step < 8 && sector > -150; ++step) {
    uint8_t q[kSubQBytes];
    BuildSubQ(image, sector, q);
    bool bad = profile.QBadCrcRate > 0 && NextUnit(random) < profile.QBadCrcRate;
    if ((q[0] & 0x0F) == 1 && !bad) break;
    --sector;
  }
  return sector;
}
