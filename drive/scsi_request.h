// One MMC command: CDB, direction, buffer. Owned by the caller, cleared, then filled.
#pragma once
#include <cstdint>

enum ScsiFlags : uint8_t {
  kScsiDataIn = 0x08,
  kScsiDataOut = 0x10,
  kScsiEventNotify = 0x40,
  kScsiReadFlags = 0x48,   // commands that read data from the drive
  kScsiWriteFlags = 0x50,  // commands that send data or none
};

enum ScsiStatus : uint8_t {
  kScsiStatusCompleted = 1,
  kScsiStatusFailed = 4,
};

struct ScsiRequest {
  uint8_t Status = 0;
  uint8_t Flags = 0;
  uint8_t CdbLength = 0;
  uint32_t BufferLength = 0;
  uint8_t* Buffer = nullptr;
  uint8_t Cdb[16] = {};
};
