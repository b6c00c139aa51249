// Little-endian fields appended to or read from byte buffers.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  // Low half first: 0x12345678 becomes 78 56 34 12.
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

inline void PutText(std::vector<uint8_t>& out, std::string_view text) {
  // No terminating zero is written.
  out.insert(out.end(), text.begin(), text.end());
}

// The top byte is made unsigned first so that shifting a value of 0x80 or more by 24 cannot reach
// an int's sign bit.
inline uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
