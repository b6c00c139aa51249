/*
 * Wraps a FILE for the plug-ins so that each write is counted and the first failure's errno is
 * kept until close reports it.
 */
#include "counted_file.h"

#include <errno.h>

int BwOpenCounted(BwCountedFile *f, const char *path) {
  f->File = fopen(path, "w+b");
  f->Written = f->Reported = 0;
  f->Failed = 0;
  f->Error = 0;
  return f->File != NULL;
}

int BwWriteCounted(BwCountedFile *f, const void *data, size_t bytes) {
  /* Once a write has failed, every later write is refused, so Error keeps the first reason. */
  if (!f->File || f->Failed) return 0;
  if (fwrite(data, 1, bytes, f->File) != bytes) {
    f->Failed = 1;
    f->Error = errno;
    return 0;
  }
  f->Written += bytes;
  return 1;
}

uint32_t BwTakeWritten(BwCountedFile *f) {
  uint64_t fresh = f->Written - f->Reported;
  f->Reported = f->Written;
  /* Clamped to the 32-bit result: more than UINT32_MAX new bytes report UINT32_MAX. */
  return fresh > UINT32_MAX ? UINT32_MAX : (uint32_t)fresh;
}

int BwCloseCounted(BwCountedFile *f) {
  int ok;
  /* Already closed: success unless a write had failed. */
  if (!f->File) return !f->Failed;
  ok = !f->Failed && !ferror(f->File);
  if (fclose(f->File) != 0) {
    if (!f->Error) f->Error = errno;
    ok = 0;
  }
  f->File = NULL;
  /* The caller names the file and this reason. */
  if (!ok) errno = f->Error ? f->Error : EIO;
  return ok;
}
