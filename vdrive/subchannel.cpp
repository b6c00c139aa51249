#include "vdrive/subchannel.h"

#include <cstdlib>
#include <cstring>

#include "vdrive/cd_text.h"

namespace {

uint8_t Bcd(int v) { return uint8_t(((v / 10) << 4) | (v % 10)); }

void PutBcdMsf(uint8_t* p, int32_t frames) {
  p[0] = Bcd(frames / 4500);
  p[1] = Bcd((frames / 75) % 60);
  p[2] = Bcd(frames % 75);
}

// ISRC letters and digits in the sub-channel's 6-bit code: digits 0x00-0x09, letters from 0x11.
uint8_t IsrcCode(char c) { return c >= 'A' ? uint8_t(0x11 + (c - 'A')) : uint8_t(c - '0'); }

// Writes a run of bits (most significant first) starting at bit position *bit of data.
void PutBits(uint8_t* data, int* bit, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i, ++*bit)
    if ((value >> i) & 1u) data[*bit / 8] |= uint8_t(0x80 >> (*bit % 8));
}

}  // namespace

bool LocateQ(const DiscImage& image, int32_t lba, QPlace* place) {
  *place = QPlace();
  if (lba >= image.LeadOut()) {
    place->Control = image.Tracks.back().Control;
    place->Track = 0xAA;
    place->Relative = lba - image.LeadOut();
    return true;
  }
  int t = lba < 0 ? 0 : image.TrackAt(lba);
  if (t < 0) return false;
  const ImageTrack& track = image.Tracks[size_t(t)];
  place->Owner = &track;
  place->Control = track.Control;
  place->Track = uint8_t(track.Number);
  place->Relative = lba - track.Start;
  if (lba < track.Start) {
    place->Index = 0;
    return true;
  }
  for (int32_t index : track.Indexes)
    if (lba >= index) ++place->Index;
  return true;
}

void BuildSubQ(const DiscImage& image, int32_t lba, uint8_t q[kSubQBytes]) {
  std::memset(q, 0, kSubQBytes);
  QPlace place;
  if (!LocateQ(image, lba, &place)) return;
  const int32_t absolute = lba + 150;
  // The first frame of a track or index always tells its position, so that a change of index is
  // never hidden behind a catalogue or ISRC frame.
  QPlace before;
  const bool boundary = !LocateQ(image, lba - 1, &before) || before.Track != place.Track || before.Index != place.Index;
  const int frameOfHundred = boundary ? -1 : absolute % 100;
  int bit = 8;
  if (frameOfHundred == 10 && image.Catalog.size() == 13) {
    q[0] = uint8_t(place.Control << 4 | 2);
    for (char digit : image.Catalog) PutBits(q, &bit, unsigned(digit - '0'), 4);
    q[9] = Bcd(absolute % 75);
  } else if (frameOfHundred == 60 && place.Owner && place.Index > 0 && !place.Owner->Isrc.empty()) {
    q[0] = uint8_t(place.Control << 4 | 3);
    const std::string& isrc = place.Owner->Isrc;
    for (int i = 0; i < 5; ++i) PutBits(q, &bit, IsrcCode(isrc[size_t(i)]), 6);
    bit += 2;
    for (int i = 5; i < 12; ++i) PutBits(q, &bit, unsigned(isrc[size_t(i)] - '0'), 4);
    q[9] = Bcd(absolute % 75);
  } else {
    q[0] = uint8_t(place.Control << 4 | 1);
    q[1] = place.Track == 0xAA ? 0xAA : Bcd(place.Track);
    q[2] = Bcd(place.Index);
    PutBcdMsf(q + 3, std::abs(place.Relative));  // counts down to INDEX 01 in a pregap
    PutBcdMsf(q + 7, absolute);
  }
  uint16_t crc = InvertedCcittCrc(q, 10);
  q[10] = uint8_t(crc >> 8);
  q[11] = uint8_t(crc);
}

void SpreadSubchannels(const uint8_t q[kSubQBytes], bool pause, uint8_t raw[kRawSubBytes]) {
  for (int i = 0; i < kRawSubBytes; ++i) {
    bool qBit = (q[i / 8] >> (7 - i % 8)) & 1;
    raw[i] = uint8_t((pause ? 0x80 : 0) | (qBit ? 0x40 : 0));
  }
}
