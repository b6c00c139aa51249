/*
 * The plug-ins' output file: writes counted, so that Write can report the bytes
 * that reached the file since its last call, and a close that fails (a full
 * disk shows up there) is seen.
 */
#ifndef BW_COUNTED_FILE_H
#define BW_COUNTED_FILE_H

#include <stdint.h>
#include <stdio.h>

typedef struct BwCountedFile {
  FILE *File;
  uint64_t Written;  /* bytes written so far */
  uint64_t Reported; /* bytes already reported by BwTakeWritten */
  int Failed;        /* a write or seek failed */
  int Error;         /* errno of the first failure, 0 when unknown */
} BwCountedFile;

/* Creates path for writing ("w+b"); 0 on failure. */
int BwOpenCounted(BwCountedFile *f, const char *path);
/* Writes all bytes; 0 (and Failed set) when the file took fewer. */
int BwWriteCounted(BwCountedFile *f, const void *data, size_t bytes);
/* Bytes written since the previous call, for Write's result. */
uint32_t BwTakeWritten(BwCountedFile *f);
/* Closes the file; 0 when a write, seek or the final flush failed, with errno
 * set to the first failure's reason (a full disk: ENOSPC). Safe on a closed
 * file. */
int BwCloseCounted(BwCountedFile *f);

#endif
