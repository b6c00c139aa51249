#include "naming/folders.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "config/settings.h"
#include "naming/name.h"

int ComposeOutputFolder(const char* base, char* out, size_t outSize) {
  if (outSize == 0) return 0;
  out[0] = 0;
  std::string folder = base;
  if (gSettings.UseDirTemplate) {
    char name[sizeof gSettings.DirFmt * 8];
    if (!BuildName(kWholeJob, gSettings.DirFmt, name, sizeof name)) return 0;
    if (!IsEmptyName(gSettings.DirFmt, name)) {
      if (folder.empty() || folder.back() != '/') folder += '/';
      folder += name;
    }
  }
  if (folder.size() >= outSize) return 0;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return 1;
}

int CreateFoldersForPath(const char* path) {
  std::string joined = path[0] == '/' ? "/" : "";
  const char* piece = path;
  while (*piece) {
    const char* end = std::strchr(piece, '/');
    if (!end) break;  // the last piece is the file name
    if (end > piece) {
      joined.append(piece, end);
      mkdir(joined.c_str(), 0777);
      joined += '/';
    }
    piece = end + 1;
  }
  return 1;
}

int EnsureTrailingBackslash(char* folder, size_t size) {
  size_t n = std::strlen(folder);
  if (n > 0 && folder[n - 1] == '/') return 1;
  if (n + 2 > size) return 0;
  folder[n] = '/';
  folder[n + 1] = 0;
  return 1;
}
