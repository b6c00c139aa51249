// The disc's table of contents in the layout of an MMC READ TOC format 0 answer (804 bytes,
// big-endian). The program's own instance is always in LBA form.
#pragma once
#include <cstdint>

constexpr int kTocSize = 804;
constexpr int kTocMaxDescriptors = 100;
constexpr uint8_t kLeadOutTrack = 0xAA;

struct Toc {
  uint8_t Bytes[kTocSize] = {};

  int DataLength() const { return (Bytes[0] << 8) | Bytes[1]; }
  int FirstTrack() const { return Bytes[2]; }
  int LastTrack() const { return Bytes[3]; }
  // Number of tracks (rows); 0 when the TOC is empty or its track numbers are not 1 <= first <=
  // last <= 99 (the lead-out descriptor must fit in the buffer).
  int TrackCount() const {
    return FirstTrack() >= 1 && FirstTrack() <= LastTrack() && LastTrack() <= 99 ? LastTrack() - FirstTrack() + 1 : 0;
  }
  uint8_t* Descriptor(int i) { return Bytes + 4 + 8 * i; }
  const uint8_t* Descriptor(int i) const { return Bytes + 4 + 8 * i; }
  uint8_t Control(int i) const { return Descriptor(i)[1] & 0x0F; }
  // Control bit 0x04 marks a data track.
  bool IsData(int i) const { return (Control(i) & 0x04) != 0; }
  uint8_t Adr(int i) const { return Descriptor(i)[1] >> 4; }
  uint8_t TrackNumber(int i) const { return Descriptor(i)[2]; }
  // Start address of descriptor i in LBA form (signed 32-bit).
  int32_t Address(int i) const {
    const uint8_t* d = Descriptor(i);
    return static_cast<int32_t>((uint32_t(d[4]) << 24) | (uint32_t(d[5]) << 16) | (uint32_t(d[6]) << 8) | d[7]);
  }
  void SetAddress(int i, int32_t lba) {
    uint8_t* d = Descriptor(i);
    uint32_t u = static_cast<uint32_t>(lba);
    d[4] = uint8_t(u >> 24);
    d[5] = uint8_t(u >> 16);
    d[6] = uint8_t(u >> 8);
    d[7] = uint8_t(u);
  }
};

// The program-wide TOC of the current drive.
extern Toc gToc;

// Sectors between the end of an audio session and the first track of the next session: the
// lead-out (6,750), the next lead-in (4,500) and the track's pregap (150).
constexpr int32_t kSessionGapSectors = 11400;

// Lowers the start of a data track that opens a later session by kSessionGapSectors, so that the
// audio track before it ends where its audio ends. lastSessionFirstTrack is the number of the
// track that opens the disc's last session (READ TOC's session information), 0 when unknown: a
// data track after the first then moves only if the track before it keeps a length above zero,
// since a single-session disc has no gap to take away. The first track and the lead-out never
// change. The TOC must be in LBA form.
void ApplySessionGapCorrection(Toc& toc, int lastSessionFirstTrack);
