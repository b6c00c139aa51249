/*
 * Compresses one stream of 16-bit PCM into a file. Start checks the format and level and sets up
 * the writer and the frame workers. AddData fills pcm_ one frame at a time and starts each full
 * frame. Finish sends the last short frame, drains the workers oldest first and completes the
 * file. After any failed write, AddData and Finish return MAC_ERROR_WRITE.
 */
#include "codecs/macdll/compressor.h"

#include <algorithm>
#include <utility>

#include "codecs/macdll/frame_encoder.h"

namespace {

// Only 16-bit PCM in one or two channels with matching alignment and byte rate passes: stereo at
// 44100 Hz needs nBlockAlign 4 and nAvgBytesPerSec 176400.
int CheckFormat(const WAVEFORMATEX& f) {
  if (f.wFormatTag != 1 || f.wBitsPerSample != 16 || (f.nChannels != 1 && f.nChannels != 2) || f.nSamplesPerSec == 0 ||
      f.nBlockAlign != 2 * f.nChannels || f.nAvgBytesPerSec != uint64_t{f.nBlockAlign} * f.nSamplesPerSec)
    return MAC_ERROR_INVALID_FORMAT;
  return MAC_ERROR_SUCCESS;
}

}  // namespace

int Compressor::Start(const char* path, const WAVEFORMATEX* format, int maxAudioBytes, int level) {
  if (state_ != State::kCreated || !path || !format || !IsCompressionLevel(level)) return MAC_ERROR_BAD_PARAMETER;
  if (int error = CheckFormat(*format)) return error;

  stream_ = {format->nChannels, format->nSamplesPerSec, static_cast<uint16_t>(level), BlocksPerFrame(level)};
  blockBytes_ = format->nBlockAlign;
  frameBytes_ = blockBytes_ * stream_.blocksPerFrame;
  // 10,000,000 stereo bytes at level 2000 give 2,500,000 blocks and, rounded up, 34 frames of
  // 73728; a nonpositive maxAudioBytes gives 0.
  uint64_t expectedBlocks = maxAudioBytes > 0 ? static_cast<uint64_t>(maxAudioBytes) / blockBytes_ : 0;
  uint64_t expectedFrames = (expectedBlocks + stream_.blocksPerFrame - 1) / stream_.blocksPerFrame;
  if (!writer_.Create(path, stream_, static_cast<uint32_t>(expectedFrames))) return MAC_ERROR_CREATE;
  pcm_.reserve(frameBytes_);
  workers_ = std::make_unique<FrameWorkers>(stream_.channels, stream_.level);
  state_ = State::kStarted;
  return MAC_ERROR_SUCCESS;
}

bool Compressor::WriteOldest() {
  if (writer_.AddFrame(workers_->TakeOldest())) return true;
  state_ = State::kFailed;
  return false;
}

bool Compressor::WriteFrame(size_t blocks) {
  // Taking the oldest first keeps frames in file order and bounds how many frames are held in
  // memory.
  if (workers_->Full() && !WriteOldest()) return false;
  workers_->Start(std::move(pcm_), blocks);
  pcm_ = {};
  pcm_.reserve(frameBytes_);
  blocks_ += blocks;
  return true;
}

int Compressor::AddData(const uint8_t* data, size_t bytes) {
  if (state_ == State::kFailed) return MAC_ERROR_WRITE;
  if (state_ != State::kStarted || (!data && bytes > 0)) return MAC_ERROR_BAD_PARAMETER;
  while (bytes > 0) {
    size_t take = std::min(bytes, frameBytes_ - pcm_.size());
    pcm_.insert(pcm_.end(), data, data + take);
    data += take;
    bytes -= take;
    if (pcm_.size() == frameBytes_ && !WriteFrame(stream_.blocksPerFrame)) return MAC_ERROR_WRITE;
  }
  return MAC_ERROR_SUCCESS;
}

int Compressor::Finish() {
  if (state_ == State::kFailed) return MAC_ERROR_WRITE;
  if (state_ != State::kStarted) return MAC_ERROR_BAD_PARAMETER;
  size_t blocks = pcm_.size() / blockBytes_;
  // Stray bytes of a partial block (for example 2 of 6 stereo bytes) are dropped, and are reported
  // only when the file otherwise finished.
  bool partial = pcm_.size() % blockBytes_ != 0;
  if (blocks > 0 && !WriteFrame(blocks)) return MAC_ERROR_WRITE;
  while (!workers_->Empty())
    if (!WriteOldest()) return MAC_ERROR_WRITE;
  int result = writer_.Finish(blocks_);
  state_ = result == MAC_ERROR_SUCCESS ? State::kFinished : State::kFailed;
  return result == MAC_ERROR_SUCCESS && partial ? MAC_ERROR_PARTIAL_SAMPLE : result;
}
