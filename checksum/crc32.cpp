/*
 * Computes CRC-32 through zlib, both over a buffer and over a whole file read in 64 KiB pieces.
 */
#include "checksum/crc32.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <vector>

uint32_t CrcUpdate(uint32_t crc, const void* data, size_t length) {
  if (!data) return 0;
  return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), length));
}

bool FileCrc(int fd, uint32_t* crc) {
  std::vector<unsigned char> buffer(64 * 1024);
  uint32_t running = 0;
  off_t offset = 0;
  for (;;) {
    // pread reads from offset 0 up without moving the descriptor's position; EINTR retries.
    ssize_t n = pread(fd, buffer.data(), buffer.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    running = CrcUpdate(running, buffer.data(), static_cast<size_t>(n));
    offset += n;
  }
  *crc = running;
  return true;
}
