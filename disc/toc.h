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
  // Number of tracks (rows); 0 when the TOC is empty.
  int TrackCount() const { return LastTrack() >= FirstTrack() && LastTrack() ? LastTrack() - FirstTrack() + 1 : 0; }
  uint8_t* Descriptor(int i) { return Bytes + 4 + 8 * i; }
  const uint8_t* Descriptor(int i) const { return Bytes + 4 + 8 * i; }
  uint8_t Control(int i) const { return Descriptor(i)[1] & 0x0F; }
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
    d[4] = uint8_t(u >> 24); d[5] = uint8_t(u >> 16); d[6] = uint8_t(u >> 8); d[7] = uint8_t(u);
  }
};

// The program-wide TOC of the current drive.
extern Toc gToc;
