#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

FileLock::FileLock(const std::string& path)
    : lock_(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  // The lock ends when the descriptor is closed.
  if (lock_.Fd >= 0)
    while (flock(lock_.Fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}
