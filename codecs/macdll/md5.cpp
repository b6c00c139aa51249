/*
 * Computes MD5 in pieces. Update completes 64-byte blocks from buffer_ and the input and keeps the
 * remainder. Block mixes one block into state_. Final pads the message and reads the digest out,
 * but feeds its padding through Update, so the object is spent afterwards.
 */
#include "codecs/macdll/md5.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine-derived constants: floor(|sin(i + 1)| * 2^32).
struct Constants {
  uint32_t k[64];
  Constants() {
    for (int i = 0; i < 64; ++i) k[i] = static_cast<uint32_t>(std::fabs(std::sin(i + 1.0)) * 4294967296.0);
  }
};

// Every shift in kRotations lies in 4..23, so neither shift here is 0 or 32.
uint32_t Rotate(uint32_t v, int s) { return v << s | v >> (32 - s); }

}  // namespace

void Md5::Block(const uint8_t* block) {
  static const Constants constants;
  uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] =
        block[4 * i] | block[4 * i + 1] << 8 | block[4 * i + 2] << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    switch (i / 16) {
      case 0:
        f = (b & c) | (~b & d);
        g = i;
        break;
      case 1:
        f = (d & b) | (~d & c);
        // For example, step 17 reads word (5*17 + 1) % 16 = 6.
        g = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        g = 7 * i % 16;
        break;
    }
    uint32_t next = b + Rotate(a + f + constants.k[i] + m[g], kRotations[i / 16][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(const uint8_t* data, size_t length) {
  size_t used = length_ % 64;
  length_ += length;
  if (used) {
    size_t take = std::min(length, 64 - used);
    std::memcpy(buffer_ + used, data, take);
    data += take;
    length -= take;
    // The buffer is still short of 64 bytes and all the input has been taken.
    if (used + take < 64) return;
    Block(buffer_);
  }
  for (; length >= 64; data += 64, length -= 64) Block(data);
  std::memcpy(buffer_, data, length);
}

std::array<uint8_t, 16> Md5::Final() {
  uint64_t bits = length_ * 8;
  uint8_t pad[72] = {0x80};
  // Padding brings the length to 56 mod 64 before the 8-byte bit count. 60 bytes fed give 60
  // padding bytes and 128 in all; 56 give 64, the most pad holds along with the count.
  size_t padLength = (length_ % 64 < 56 ? 56 : 120) - length_ % 64;
  for (int i = 0; i < 8; ++i) pad[padLength + i] = static_cast<uint8_t>(bits >> (8 * i));
  Update(pad, padLength + 8);
  std::array<uint8_t, 16> digest;
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(state_[i / 4] >> (8 * (i % 4)));
  return digest;
}
