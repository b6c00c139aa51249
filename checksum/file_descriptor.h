// A file descriptor closed when it goes out of scope.
#pragma once
#include <unistd.h>

struct FileDescriptor {
  explicit FileDescriptor(int fd) : Fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (Fd >= 0) close(Fd);
  }
  int Fd;
};
