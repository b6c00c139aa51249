/*
 * Turns the folder template and a base folder into a job's output folder, stores it in the
 * settings, and creates folder levels on disk. JobFolderName supplies the templated part.
 * ComposeOutputFolder joins it to the base, and PrepareJobFolder and ApplyOutputFolder write the
 * results into BaseOutDir and OutputDir.
 */
#include "naming/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "naming/name.h"

namespace {

// The whole job's folder name from DirFmt: empty when the directory template is off or no text
// contributed to it. False when the name is refused.
bool JobFolderName(const Settings& settings, const TrackList& rows, std::string* name) {
  name->clear();
  if (!settings.UseDirTemplate) return true;
  char built[kPathSize];
  if (!BuildFolderName(rows, settings, built, sizeof built)) return false;
  // A name equal to the template's expansion with every value empty means no text contributed, so
  // no folder level is added.
  if (!IsEmptyName(settings, settings.DirFmt, built)) *name = built;
  return true;
}

}  // namespace

int ComposeOutputFolder(const Settings& settings, const TrackList& rows, const char* base, char* out, size_t outSize) {
  if (outSize == 0) return 0;
  out[0] = 0;
  std::string folder = base;
  std::string name;
  if (!JobFolderName(settings, rows, &name)) return 0;
  if (!name.empty()) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += name;
  }
  // The terminating zero needs a byte too; for example, base "/music" and name "Album" give
  // "/music/Album", 12 bytes plus the zero.
  if (folder.size() >= outSize) return 0;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return 1;
}

int PrepareJobFolder(Settings& job, const TrackList& rows, const std::string& base) {
  std::string from = base.empty() ? job.BaseOutDir : base;
  if (from.empty()) {
    char* current = getcwd(nullptr, 0);
    if (!current) return 0;
    from = current;
    std::free(current);
  }
  char folder[sizeof job.OutputDir];
  // Both sizes are checked before any field is written, so a failure leaves the job unchanged.
  if (from.size() >= sizeof job.BaseOutDir || !ComposeOutputFolder(job, rows, from.c_str(), folder, sizeof folder))
    return 0;
  SetTextField(job.BaseOutDir, from.c_str());
  SetTextField(job.OutputDir, folder);
  return 1;
}

int ApplyOutputFolder(Settings& settings, const TrackList& rows, const char* folder) {
  std::string text = folder;
  if (text.size() >= sizeof settings.OutputDir) return 0;
  std::string base = text;
  std::string name;
  if (JobFolderName(settings, rows, &name) && !name.empty() && text.find(name) != std::string::npos)
    base = text.substr(0, text.find(name));
  SetTextField(settings.OutputDir, text.c_str());
  SetTextField(settings.BaseOutDir, base.c_str());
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
      // For "a//b/c.wav" this makes "a" and then "a/b"; the result of mkdir is not checked.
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
  // One byte for the separator and one for the zero: "abc" needs a size of at least 5.
  if (n + 2 > size) return 0;
  folder[n] = '/';
  folder[n + 1] = 0;
  return 1;
}
