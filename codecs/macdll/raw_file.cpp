/*
 * Wraps a POSIX file descriptor for positioned reads and writes that either move every requested
 * byte or report failure. Create or Open must succeed before any other call, Move is built on
 * ReadAt and WriteAt, and Close returns the result of close itself, which the destructor discards.
 */
#include "codecs/macdll/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

RawFile::~RawFile() {
  if (fd_ >= 0) close(fd_);
}

bool RawFile::Create(const char* path) {
  fd_ = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool RawFile::Open(const char* path) {
  fd_ = open(path, O_RDWR | O_CLOEXEC);
  return fd_ >= 0;
}

namespace {

// Repeats a pread/pwrite-like call until all of length has moved; no progress is a failure.
template <class Call, class Byte>
bool Whole(Call call, Byte* data, size_t length, uint64_t offset) {
  // A call that returns 0 has made no progress and counts as a failure, so the loop cannot spin
  // forever; only EINTR is retried.
  while (length > 0) {
    ssize_t n = call(data, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool RawFile::WriteAt(uint64_t offset, const uint8_t* data, size_t length) {
  auto write = [this](const uint8_t* d, size_t n, off_t at) { return pwrite(fd_, d, n, at); };
  return Whole(write, data, length, offset);
}

bool RawFile::ReadAt(uint64_t offset, uint8_t* data, size_t length) {
  auto read = [this](uint8_t* d, size_t n, off_t at) { return pread(fd_, d, n, at); };
  return Whole(read, data, length, offset);
}

bool RawFile::Size(uint64_t* size) const {
  struct stat st;
  if (fstat(fd_, &st) != 0) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool RawFile::Truncate(uint64_t size) { return ftruncate(fd_, static_cast<off_t>(size)) == 0; }

bool RawFile::Move(uint64_t from, uint64_t to, uint64_t length) {
  constexpr uint64_t kChunk = 1 << 20;
  // The buffer is never larger than one chunk, and a length of 0 leaves it empty and skips the
  // loop.
  std::vector<uint8_t> buffer(std::min(length, kChunk));
  // Copy away from the side being overwritten: front first when moving down, back first when up.
  for (uint64_t done = 0; done < length;) {
    uint64_t n = std::min(kChunk, length - done);
    // When moving up, chunks are copied from the back. For 2.5 MiB the chunks start at 1.5 MiB,
    // then 0.5 MiB, then 0 with n of 0.5 MiB, so no source byte is overwritten before it is read.
    uint64_t at = to < from ? done : length - done - n;
    if (!ReadAt(from + at, buffer.data(), n) || !WriteAt(to + at, buffer.data(), n)) return false;
    done += n;
  }
  return true;
}

bool RawFile::Close() {
  int fd = fd_;
  // fd_ is cleared before close runs, so the destructor never closes the descriptor a second time.
  fd_ = -1;
  return fd >= 0 && close(fd) == 0;
}
