/*
 * Checks that a WAVE file holds 44.1 kHz 16-bit stereo PCM and finds where its samples lie. It
 * reads with pread at absolute offsets, so the caller's file position is left alone. It walks the
 * chunks in file order, checks "fmt " when it meets it, and requires it before "data".
 */
#include "vdrive/wave_file.h"

#include <unistd.h>

#include <cstring>

namespace {

// p[3] is widened before the 24-bit shift so the top bit cannot overflow an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

bool ReadWaveHeader(const std::string& path, int fd, uint64_t fileSize, WaveData* data, std::string* error) {
  uint8_t head[12];
  if (pread(fd, head, 12, 0) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    *error = path + ": not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint64_t at = 12;
  // The walk stops once fewer than 8 bytes remain for a chunk header; 64-bit offsets keep body +
  // size from overflowing.
  while (at + 8 <= fileSize) {
    uint8_t chunk[8];
    if (pread(fd, chunk, 8, off_t(at)) != 8) break;
    uint64_t size = Le32(chunk + 4);
    uint64_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < 16 || pread(fd, fmt, 16, off_t(body)) != 16) {
        *error = path + ": \"fmt \" chunk is too short";
        return false;
      }
      // Fields checked are format tag 1 (PCM), 2 channels, 44100 samples per second and, at offset
      // 14, 16 bits per sample; block alignment and byte rate are not checked.
      if (Le16(fmt) != 1 || Le16(fmt + 2) != 2 || Le32(fmt + 4) != 44100 || Le16(fmt + 14) != 16) {
        *error = path + ": not 16-bit stereo PCM at 44100 Hz";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        *error = path + ": \"data\" chunk before the \"fmt \" chunk";
        return false;
      }
      if (body + size > fileSize) {
        *error = path + ": truncated (the data chunk needs " + std::to_string(size) + " bytes, the file holds " +
                 std::to_string(fileSize - body) + ")";
        return false;
      }
      data->Offset = body;
      data->Size = size;
      return true;
    }
    // Chunks are padded to an even size: a 5-byte chunk at 12 puts the next header at 12 + 8 + 5 +
    // 1 = 26.
    at = body + size + (size & 1);
  }
  *error = path + (haveFormat ? ": no \"data\" chunk" : ": no \"fmt \" chunk");
  return false;
}
