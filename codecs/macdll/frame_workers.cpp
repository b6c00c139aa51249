/*
 * Keeps the frames in a deque in the order they were started. Each Frame lives on the heap so its
 * address stays fixed while its thread fills compressed. TakeOldest and the destructor join those
 * threads.
 */
#include "codecs/macdll/frame_workers.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "codecs/macdll/frame_encoder.h"

namespace {

// Four frames at once keep the memory of the highest level's 4.5 MB frames small on machines
// with many cores.
constexpr size_t kMostInFlight = 4;

// hardware_concurrency may report 0, which still allows one frame; 16 cores allow 4.
size_t InFlight() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostInFlight); }

}  // namespace

FrameWorkers::FrameWorkers(int channels, int level) : channels_(channels), level_(level), maxInFlight_(InFlight()) {}

FrameWorkers::~FrameWorkers() {
  for (auto& frame : frames_)
    if (frame->worker.joinable()) frame->worker.join();
}

void FrameWorkers::Compress(Frame& frame) const {
  EncodeFrame(frame.pcm.data(), frame.blocks, channels_, level_, frame.compressed);
  frame.pcm = {};
}

void FrameWorkers::Start(std::vector<uint8_t> pcm, size_t blocks) {
  auto frame = std::make_unique<Frame>();
  frame->pcm = std::move(pcm);
  frame->blocks = blocks;
  Frame& f = *frame;
  // The frame is queued before its thread starts, so a frame compressed inline after a failed
  // thread start is still taken back in order.
  frames_.push_back(std::move(frame));
  try {
    f.worker = std::thread([this, &f] { Compress(f); });
  } catch (const std::system_error&) {
    Compress(f);
  }
}

std::vector<uint8_t> FrameWorkers::TakeOldest() {
  std::unique_ptr<Frame> frame = std::move(frames_.front());
  frames_.pop_front();
  if (frame->worker.joinable()) frame->worker.join();
  return std::move(frame->compressed);
}
