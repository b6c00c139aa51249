// One track's compression: collects the PCM into frames, has each compressed as soon as it is
// full and hands the compressed frames to the file writer in order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "codecs/macdll/ape_writer.h"
#include "codecs/macdll/frame_workers.h"
#include "codecs/macdll_interface.h"

class Compressor {
 public:
  // Each returns a MAC_ERROR_* code.
  int Start(const char* path, const WAVEFORMATEX* format, int maxAudioBytes, int level);
  int AddData(const uint8_t* data, size_t bytes);
  int Finish();

 private:
  enum class State { kCreated, kStarted, kFailed, kFinished };
  // Starts compressing the collected blocks as one frame, first writing the oldest frame in
  // flight when no more may be.
  bool WriteFrame(size_t blocks);
  // Writes the oldest compressed frame.
  bool WriteOldest();

  State state_ = State::kCreated;
  ApeStream stream_{};
  ApeWriter writer_;
  size_t blockBytes_ = 0, frameBytes_ = 0;
  std::vector<uint8_t> pcm_;  // the frame being collected
  std::unique_ptr<FrameWorkers> workers_;
  uint64_t blocks_ = 0;  // blocks written so far
};
