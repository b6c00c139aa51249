// Read-offset correction: a drive with a published read-offset correction of c samples delivers,
// for disc position P, the sample that truly sits at P - c. Reading P + c instead gives the disc's
// own samples, so track boundaries fall where the TOC puts them and checksums match the database.
#pragma once
#include <cstdint>
#include <vector>

#include "rip/read_ahead.h"

class OffsetReader {
 public:
  // read: the drive read of whole sectors; offset: the correction c in samples; discEnd: the LBA
  // where the audio ends (the lead-out, or on an Enhanced CD the end of the audio session).
  OffsetReader(ChunkReadFunction read, int32_t offset, int32_t discEnd);

  // Reads count sectors of corrected audio at lba into out (count x 2352 bytes): the drive's
  // sectors around them, shifted by the offset. Sectors outside [0, discEnd) are read too where
  // the drive allows it (overreading); where it refuses, they count as digital silence. False when
  // a read inside the disc fails.
  bool Read(int32_t lba, uint32_t count, uint8_t* out);

  // Samples that lay before the disc's start or past its end and were filled with silence because
  // the drive refused to overread them; and samples the drive did overread.
  uint64_t SilencedSamples() const { return silenced_; }
  uint64_t OverreadSamples() const { return overread_; }

 private:
  bool ReadPart(int32_t lba, uint32_t count, uint8_t* out);
  ChunkReadFunction read_;
  int32_t offset_;
  int32_t discEnd_;
  std::vector<uint8_t> wide_;
  uint64_t silenced_ = 0, overread_ = 0;
};
