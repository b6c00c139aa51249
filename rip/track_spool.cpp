/*
 * Keeps a track's PCM in an unnamed temporary file. It is written in order, rewound, then read
 * back from the start in the same order.
 */
#include "rip/track_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Repeats a read or a write until every byte is through; false at an error or the file's end.
template <typename Io, typename Byte>
bool AllBytes(Io io, int fd, Byte* data, size_t bytes) {
  while (bytes > 0) {
    const ssize_t done = io(fd, data, bytes);
    // A call interrupted by a signal is retried. A return of 0 counts as failure, so a read past
    // the file's end gives false.
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    bytes -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace

TrackSpool::~TrackSpool() {
  if (fd_ >= 0) close(fd_);
}

bool TrackSpool::Open(const std::string& folder) {
  if (fd_ >= 0) close(fd_);
  // An empty folder means the current directory. When that open fails, TMPDIR, or else /tmp, is
  // tried, and errno is left from the last try.
  fd_ = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return true;
  const char* temp = std::getenv("TMPDIR");
  fd_ = open(temp && *temp ? temp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  return fd_ >= 0;
}

bool TrackSpool::Write(const uint8_t* data, size_t bytes) { return AllBytes(::write, fd_, data, bytes); }

bool TrackSpool::Rewind() { return lseek(fd_, 0, SEEK_SET) == 0; }

bool TrackSpool::Read(uint8_t* data, size_t bytes) { return AllBytes(::read, fd_, data, bytes); }
