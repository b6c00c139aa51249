// The audio read commands a drive may understand, and the one read every rip goes through.
#pragma once
#include <cstdint>

#include "drive/drive_address.h"

struct ReadMethod {
  const char* Name;       // shown on the CD Drives page
  uint8_t CdbLength;      // 10 or 12
  uint8_t Cdb[12];        // template; LBA and count are filled in per read
  uint8_t CountOffset;    // CDB byte that takes the high byte of the sector count (7 or 8)
  bool NeedsBlockSwitch;  // reads 2352-byte sectors only after SetBlockLength(BlockLength)
  uint16_t BlockLength;
};

constexpr int kReadMethodCount = 11;
// Indexed by the ReadMethod setting; -1 there means "not detected yet".
extern const ReadMethod ReadMethodTable[kReadMethodCount];

// Density codes tried in this order when a method with a block-length switch is tested.
constexpr uint8_t kDensityCodes[] = {0x00, 0x04, 0x82, 0x81};

constexpr uint32_t kSectorBytes = 2352;

// Reads count sectors from lba into buffer with the given method; the transport's result
// (non-zero = success). A method outside the table sends nothing and fails.
int ReadAudioSectors(const DriveAddress& drive, uint32_t lba, uint32_t count, uint8_t* buffer, uint32_t bufferLength,
                     int method);
