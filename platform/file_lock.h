// Read-change-replace of a file shared by processes: the config dir's files (settings.reg,
// plugins.ini) are read, changed and written back whole, so two processes doing that at once
// would lose one's change. Each writer holds this lock from reading to replacing.
#pragma once
#include <string>

#include "platform/file_handles.h"

// An exclusive lock (flock) on the file <path>.lock beside path, held while the object lives.
// When the lock file cannot be made (a read-only folder) the object holds nothing: the write
// that follows fails there too and reports why.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  FileDescriptor lock_;
};
