#include "codecs/lame_enc/vbr_header.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

std::mutex gMutex;
std::vector<uint8_t> gKept;

struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileClose>;

// Where the audio starts: behind an ID3v2 tag (and its footer) when the file begins with one.
long AudioOffset(FILE* file) {
  uint8_t header[10];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return -1;
  if (std::memcmp(header, "ID3", 3) != 0) return 0;
  long size = 0;
  for (int i = 6; i < 10; ++i) {
    if (header[i] & 0x80) return -1;
    size = size * 128 + header[i];
  }
  bool footer = (header[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

void KeepVbrHeader(std::vector<uint8_t> frame) {
  std::lock_guard<std::mutex> lock(gMutex);
  gKept = std::move(frame);
}

bool WriteKeptVbrHeader(const char* path) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gKept.size() < 4 || !path) return false;
  File file(std::fopen(path, "r+b"));
  if (!file) return false;
  long offset = AudioOffset(file.get());
  if (offset < 0 || std::fseek(file.get(), offset, SEEK_SET) != 0) return false;
  // The reserved frame carries the same sync, version, layer and bitrate bits as the header.
  std::vector<uint8_t> reserved(gKept.size());
  if (std::fread(reserved.data(), 1, reserved.size(), file.get()) != reserved.size()) return false;
  if (std::memcmp(reserved.data(), gKept.data(), 3) != 0) return false;
  if (std::fseek(file.get(), offset, SEEK_SET) != 0) return false;
  if (std::fwrite(gKept.data(), 1, gKept.size(), file.get()) != gKept.size()) return false;
  if (std::fclose(file.release()) != 0) return false;
  gKept.clear();
  return true;
}
