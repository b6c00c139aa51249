// MD5 (RFC 1321), fed in pieces: the file's descriptor carries one over its header and audio.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class Md5 {
 public:
  void Update(const uint8_t* data, size_t length);
  std::array<uint8_t, 16> Final();

 private:
  void Block(const uint8_t* block);

  uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  uint64_t length_ = 0;  // bytes fed so far
  uint8_t buffer_[64] = {};
};
