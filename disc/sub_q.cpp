/*
 * Checks and decodes 12-byte formatted Q frames. DecodeSubQ resets the frame and compares a CRC of
 * the first ten bytes with bytes 10-11. It then splits control from ADR and hands the bytes to the
 * decoder for a position, a catalogue number or an ISRC. Each decoder rejects any field outside
 * its range, using Bcd for BCD bytes and Bits for packed codes.
 */
#include "disc/sub_q.h"

namespace {

// CCITT polynomial 0x1021, initial value 0, the result inverted: what the disc stores.
uint16_t QCrc(const uint8_t* q) {
  uint16_t crc = 0;
  for (int i = 0; i < 10; ++i) {
    crc ^= uint16_t(q[i] << 8);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return uint16_t(~crc);
}

// Fails on a nibble above 9 or a value at or above limit: 0x59 with limit 60 gives 59, while 0x60
// and 0x5A are rejected.
bool Bcd(uint8_t byte, int limit, int* value) {
  int high = byte >> 4, low = byte & 0x0F;
  if (high > 9 || low > 9) return false;
  *value = high * 10 + low;
  return *value < limit;
}

// Reads width bits most-significant first from bit index *bit and advances it; bit 8 with width 6
// takes the top six bits of byte 1.
unsigned Bits(const uint8_t* data, int* bit, int width) {
  unsigned value = 0;
  for (int i = 0; i < width; ++i, ++*bit) value = value << 1 | ((data[*bit / 8] >> (7 - *bit % 8)) & 1u);
  return value;
}

bool DecodePosition(const uint8_t* q, SubQFrame* frame) {
  int m, s, f;
  // The lead-out's 0xAA is kept as is; track 0 is rejected.
  if (q[1] == 0xAA)
    frame->Track = 0xAA;
  else if (!Bcd(q[1], 100, &frame->Track) || frame->Track == 0)
    return false;
  if (!Bcd(q[2], 100, &frame->Index) || !Bcd(q[7], 100, &m) || !Bcd(q[8], 60, &s) || !Bcd(q[9], 75, &f)) return false;
  // Absolute time in bytes 7-9, less 150, so 00:02:00 maps to LBA 0.
  frame->Lba = (m * 60 + s) * 75 + f - 150;
  return true;
}

// Country and owner in a 6-bit code (digits 0x00-0x09, letters from 0x11), year and serial as BCD.
bool DecodeIsrc(const uint8_t* q, std::string* isrc) {
  int bit = 8;
  for (int i = 0; i < 5; ++i) {
    unsigned code = Bits(q, &bit, 6);
    if (code <= 9)
      isrc->push_back(char('0' + code));
    else if (code >= 0x11 && code <= 0x2A)
      isrc->push_back(char('A' + (code - 0x11)));
    else
      return false;
  }
  // Five 6-bit codes end at bit 38; two padding bits put the seven digits at byte 5.
  bit += 2;
  for (int i = 0; i < 7; ++i) {
    unsigned digit = Bits(q, &bit, 4);
    if (digit > 9) return false;
    isrc->push_back(char('0' + digit));
  }
  return true;
}

bool DecodeCatalog(const uint8_t* q, std::string* digits) {
  int bit = 8;
  for (int i = 0; i < 13; ++i) {
    unsigned digit = Bits(q, &bit, 4);
    if (digit > 9) return false;
    digits->push_back(char('0' + digit));
  }
  return true;
}

}  // namespace

bool DecodeSubQ(const uint8_t* q, SubQFrame* frame) {
  *frame = SubQFrame();
  // The stored CRC is big-endian in bytes 10-11.
  if (QCrc(q) != (q[10] << 8 | q[11])) return false;
  frame->Control = q[0] >> 4;
  frame->Adr = q[0] & 0x0F;
  switch (frame->Adr) {
    case 1: return DecodePosition(q, frame);
    case 2: return DecodeCatalog(q, &frame->Text);
    case 3: return DecodeIsrc(q, &frame->Text);
    default: return false;
  }
}
