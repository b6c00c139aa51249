/*
 * File helpers on POSIX calls. They read a whole file with a separate result for a missing file,
 * and replace a file atomically through a temporary file and a rename. A pending-file sequence
 * also exists: CreatePendingFile opens a temporary, the caller writes through its FILE, then
 * CommitPendingFile renames it over the final path or DropPendingFile deletes it. Temporary names
 * are PartialPath of the target plus a mkstemp suffix. Error texts are the path followed by
 * strerror.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_handles.h"
#include "platform/partial_files.h"

namespace {

std::string Reason(const std::string& path, int err) { return path + ": " + std::strerror(err); }

// For example "a/b" gives "a", "b" gives "." and "/b" gives "/".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Repeats the write after a short write or an EINTR until every byte is out.
bool WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

ReadFileResult ReadWholeFile(const std::string& path, std::string* contents, std::string* error) {
  contents->clear();
  FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Fd < 0) {
    // A missing file is not an error, so error is left untouched.
    if (errno == ENOENT || errno == ENOTDIR) return kReadFileMissing;
    *error = Reason(path, errno);
    return kReadFileError;
  }
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd.Fd, chunk, sizeof chunk);
    // End of file; an empty file gives kReadFileOk with empty contents.
    if (n == 0) return kReadFileOk;
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = Reason(path, errno);
      // Partial contents are discarded so the caller never sees a truncated file.
      contents->clear();
      return kReadFileError;
    }
    contents->append(chunk, static_cast<size_t>(n));
  }
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
  std::string temp = PartialPath(path) + "-XXXXXX";
  FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
  if (fd.Fd < 0) {
    *error = Reason(path, errno);
    return false;
  }
  struct stat old;
  // Keeps the existing file's permission bits; a new file gets 0644.
  mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // The fsync puts the data on disk before the rename makes the new name point to it. A failure at
  // any step removes the temporary and leaves the old file as it was.
  if (fchmod(fd.Fd, mode) != 0 || !WriteAll(fd.Fd, contents) || fsync(fd.Fd) != 0 ||
      rename(temp.c_str(), path.c_str()) != 0) {
    *error = Reason(path, errno);
    unlink(temp.c_str());
    return false;
  }
  // The rename is durable only once the folder itself is on disk.
  FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failed folder fsync is ignored; the file has already been replaced.
  if (folder.Fd >= 0) fsync(folder.Fd);
  return true;
}

bool CreatePendingFile(const std::string& finalPath, PendingFile* pending) {
  std::string temp = PartialPath(finalPath) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // The result of fchmod is ignored.
  fchmod(fd, 0644);  // as a file made by fopen would be, not mkstemp's 0600
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  *pending = PendingFile{finalPath, temp, file};
  return true;
}

bool CommitPendingFile(PendingFile* pending) {
  if (!pending->File) return false;
  // ferror is read before fclose releases the stream. fclose flushes the buffered data and can
  // fail on its own, so both checks are needed.
  const bool written = !std::ferror(pending->File);
  const bool closed = std::fclose(pending->File) == 0;
  pending->File = nullptr;
  // On any failure the temporary is removed. File is already null, so a second commit returns
  // false.
  if (written && closed && std::rename(pending->TempPath.c_str(), pending->FinalPath.c_str()) == 0) return true;
  unlink(pending->TempPath.c_str());
  return false;
}

void DropPendingFile(PendingFile* pending) {
  // Does nothing after a commit or a drop, because File is then null.
  if (!pending->File) return;
  std::fclose(pending->File);
  pending->File = nullptr;
  unlink(pending->TempPath.c_str());
}
