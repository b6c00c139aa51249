// Compresses a track's frames on threads of their own, several at once, and hands them back in
// the order they came: every frame starts its predictor, filters and coder afresh, so no frame
// waits for another, and a rip uses every core the machine has.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

class FrameWorkers {
 public:
  FrameWorkers(int channels, int level);
  // Waits for the frames in flight.
  ~FrameWorkers();
  FrameWorkers(const FrameWorkers&) = delete;
  FrameWorkers& operator=(const FrameWorkers&) = delete;

  // Whether as many frames are in flight as may be: take the oldest before starting another.
  bool Full() const { return frames_.size() >= maxInFlight_; }
  bool Empty() const { return frames_.empty(); }
  // Starts compressing the first `blocks` blocks of pcm (compressed here when no thread can be
  // started).
  void Start(std::vector<uint8_t> pcm, size_t blocks);
  // Waits for the oldest frame in flight and returns its compressed bytes.
  std::vector<uint8_t> TakeOldest();

 private:
  struct Frame {
    std::vector<uint8_t> pcm, compressed;
    size_t blocks = 0;
    std::thread worker;
  };
  void Compress(Frame& frame) const;

  const int channels_, level_;
  const size_t maxInFlight_;
  std::deque<std::unique_ptr<Frame>> frames_;
};
