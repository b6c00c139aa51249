/* A disk that fills up, for machines where a test cannot mount a small file system: preloaded
 * into a program, it lets BW_FULL_AFTER bytes reach the files below the folder BW_FULL_UNDER
 * through write() and fwrite(), then turns that file's descriptor into /dev/full. From then on the
 * kernel itself answers every write with ENOSPC, so stdio's buffer, its error flag and fclose
 * behave as they do on a full disk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long long gLeft = -1; /* bytes still allowed; -1 before the first write */
static const char* gUnder;

static int Watched(int fd) {
  if (!gUnder) return 0;
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = 0;
  return strncmp(path, gUnder, strlen(gUnder)) == 0;
}

/* Counts bytes about to go to fd and swaps in /dev/full once they pass the limit. */
static void Spend(int fd, size_t bytes) {
  if (gLeft < 0) {
    gUnder = getenv("BW_FULL_UNDER");
    const char* after = getenv("BW_FULL_AFTER");
    gLeft = after ? atoll(after) : 0;
  }
  if (!Watched(fd)) return;
  if ((long long)bytes <= gLeft) {
    gLeft -= (long long)bytes;
    return;
  }
  gLeft = 0;
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) return;
  dup2(full, fd);
  close(full);
}

/* The next definition of a function; copied, as ISO C has no cast from object to function pointer. */
static void Next(const char* name, void* function, size_t size) {
  void* found = dlsym(RTLD_NEXT, name);
  memcpy(function, &found, size);
}

ssize_t write(int fd, const void* data, size_t bytes) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) Next("write", &real, sizeof real);
  Spend(fd, bytes);
  return real(fd, data, bytes);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* file) {
  static size_t (*real)(const void*, size_t, size_t, FILE*);
  if (!real) Next("fwrite", &real, sizeof real);
  Spend(fileno(file), size * count);
  return real(data, size, count, file);
}
