// The range encoder of the file's entropy stage: 32-bit code values with carry propagation,
// emitting the bytes of one frame in the order the decoder reads them.
#pragma once
#include <cstdint>
#include <vector>

class RangeEncoder {
 public:
  // Appends to out; the first byte it writes is the dummy byte the decoder skips.
  explicit RangeEncoder(std::vector<uint8_t>& out) : out_(out) {}

  // Codes the interval [start, start + width) of total. Defined here: it runs for every value.
  void Encode(uint32_t total, uint32_t start, uint32_t width) {
    Normalize();
    uint32_t r = range_ / total;
    low_ += r * start;
    range_ = r * width;  // never the leftover: the decoder does not hand it to the last symbol
  }
  // The same with total = 2^bits.
  void EncodeShift(uint32_t bits, uint32_t start, uint32_t width) {
    Normalize();
    uint32_t r = range_ >> bits;
    low_ += r * start;
    range_ = r * width;
  }
  // Writes the bytes that pin the final interval; the encoder is spent afterwards.
  void Finish();

 private:
  static constexpr uint32_t kTop = 1u << 31;
  static constexpr uint32_t kBottom = 1u << 23;
  static constexpr uint32_t kShift = 23;

  void Normalize() {
    while (range_ <= kBottom) {
      ShiftByte();
      range_ <<= 8;
    }
  }
  void ShiftByte();
  // Writes the waiting byte (plus one when carry) and the deferred bytes behind it.
  void Release(bool carry);

  std::vector<uint8_t>& out_;
  uint32_t low_ = 0;
  uint32_t range_ = kTop;
  uint8_t cache_ = 0;
  uint32_t pending_ = 0;
};
