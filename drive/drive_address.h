// The current drive and how to reach it; Settings holds one.
#pragma once
#include <cstdint>

enum DriveInterface : uint32_t {
  kInterfaceNone = 0,
  kInterfaceAspi = 1,
  kInterfacePassThrough = 2,
  kInterfaceIoctl = 3,
};

struct DriveAddress {
  uint32_t Interface = 0;        // DriveInterface
  uint8_t HA = 0;                // ASPI host adapter (SCSI host number for pass-through entries)
  uint8_t TGT = 0;               // SCSI target id
  uint8_t LUN = 0;               // logical unit; builders put it into bits 5-7 of CDB byte 1
  char DriveLetter = 0;          // 'D', 'E', ...; 0 for ASPI entries
  uint8_t* TocBuffer = nullptr;  // buffer the last successful READ TOC of this drive filled
  uint32_t TrackCount = 0;       // last - first + 1 of that TOC
  uint32_t SectorsPerRead = 0;   // sectors per audio read command; always a copy of MaxRip
};
