// Q sub-channel frames as READ CD returns them (formatted Q, 12 bytes with the CRC): checking the
// CRC and reading the position, catalogue number or ISRC a frame carries.
#pragma once
#include <cstdint>
#include <string>

struct SubQFrame {
  int Adr = 0;          // 1 position, 2 catalogue number, 3 ISRC
  uint8_t Control = 0;  // 0x01 pre-emphasis, 0x02 copy permitted, 0x04 data, 0x08 four channels
  int Track = 0;        // ADR 1: track number, 0xAA in the lead-out
  int Index = 0;        // ADR 1: 0 in a pregap
  int32_t Lba = 0;      // ADR 1: the sector the frame belongs to (its absolute time)
  std::string Text;     // ADR 2: the 13 digits; ADR 3: the 12 characters of the ISRC
};

// False when the frame's CRC fails or a field is not what its ADR allows (a frame read wrong that
// happens to pass the CRC must not move a gap).
bool DecodeSubQ(const uint8_t* q, SubQFrame* frame);
