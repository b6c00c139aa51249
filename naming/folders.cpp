#include "naming/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "config/settings.h"
#include "naming/name.h"

namespace {

// The whole job's folder name from DirFmt: empty when the directory template is off or no text
// contributed to it. False when BuildName refuses the name.
bool JobFolderName(std::string* name) {
  name->clear();
  if (!gSettings.UseDirTemplate) return true;
  char built[sizeof gSettings.OutputDir];
  if (!BuildName(kWholeJob, gSettings.DirFmt, built, sizeof built)) return false;
  if (!IsEmptyName(gSettings.DirFmt, built)) *name = built;
  return true;
}

}  // namespace

int ComposeOutputFolder(const char* base, char* out, size_t outSize) {
  if (outSize == 0) return 0;
  out[0] = 0;
  std::string folder = base;
  std::string name;
  if (!JobFolderName(&name)) return 0;
  if (!name.empty()) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += name;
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

int PrepareOutputFolder() {
  std::string base = gSettings.BaseOutDir;
  if (base.empty()) {
    char* current = getcwd(nullptr, 0);
    if (!current) return 0;
    base = current;
    std::free(current);
  }
  char folder[sizeof gSettings.OutputDir];
  if (base.size() >= sizeof gSettings.BaseOutDir || !ComposeOutputFolder(base.c_str(), folder, sizeof folder)) return 0;
  SetTextField(gSettings.BaseOutDir, base.c_str());
  SetTextField(gSettings.OutputDir, folder);
  return 1;
}

int ApplyOutputFolder(const char* folder) {
  std::string text = folder;
  if (text.size() >= sizeof gSettings.OutputDir) return 0;
  std::string base = text;
  std::string name;
  if (JobFolderName(&name) && !name.empty() && text.find(name) != std::string::npos)
    base = text.substr(0, text.find(name));
  SetTextField(gSettings.OutputDir, text.c_str());
  SetTextField(gSettings.BaseOutDir, base.c_str());
  return 1;
}
