// Lays a file out as its frames arrive: the frames go straight to disk behind room for the
// header and seek table, which Finish fills in once the length is known.
#pragma once
#include <cstdint>
#include <vector>

#include "codecs/macdll/file_header.h"
#include "codecs/macdll/raw_file.h"

class Md5;

class ApeWriter {
 public:
  // Creates the file with room for the seek table of expectedFrames frames (a guess is fine).
  bool Create(const char* path, const ApeStream& stream, uint32_t expectedFrames);

  // Appends a frame's bytes in decoder order; false when the write fails.
  bool AddFrame(const std::vector<uint8_t>& frame);

  // Writes the end of the audio, the header, seek table and MD5, and closes the file. Returns a
  // MAC_ERROR_* code.
  int Finish(uint64_t totalBlocks);

 private:
  // Writes whole 32-bit words of bytes (swapped as the file stores them) and keeps the rest.
  bool WriteWords(const uint8_t* bytes, size_t length);
  bool HashAudio(Md5& md5, uint64_t at, uint32_t length);

  RawFile file_;
  ApeStream stream_{};
  uint64_t audioStart_ = 0;        // where the audio begins while the frames are written
  uint64_t written_ = 0;           // bytes of audio on disk
  std::vector<uint8_t> tail_;      // the last 0..3 bytes, waiting for a whole word
  std::vector<uint64_t> frameAt_;  // where each frame starts in the audio
};
