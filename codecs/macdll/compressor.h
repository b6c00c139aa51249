// One track's compression: collects the PCM into frames, compresses each as soon as it is full
// and hands it to the file writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/macdll/ape_writer.h"
#include "codecs/macdll_interface.h"

class Compressor {
 public:
  // Each returns a MAC_ERROR_* code.
  int Start(const char* path, const WAVEFORMATEX* format, int maxAudioBytes, int level);
  int AddData(const uint8_t* data, size_t bytes);
  int Finish();

 private:
  enum class State { kCreated, kStarted, kFailed, kFinished };
  // Compresses the collected blocks into one frame and writes it.
  bool WriteFrame(size_t blocks);

  State state_ = State::kCreated;
  ApeStream stream_{};
  ApeWriter writer_;
  size_t blockBytes_ = 0, frameBytes_ = 0;
  std::vector<uint8_t> pcm_;    // the frame being collected
  std::vector<uint8_t> frame_;  // the compressed frame, reused
  uint64_t blocks_ = 0;         // blocks written so far
};
