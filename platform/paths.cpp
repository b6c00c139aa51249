/*
 * Resolves the config dir from an override or the environment, creating it on each call, and finds
 * the executable's folder through /proc/self/exe. The override is shared between threads under
 * gConfigDirMutex; without it, the environment is read afresh each time.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex gConfigDirMutex;
std::string gConfigDirOverride;

std::string FromEnvironment() {
  // An empty value counts as unset; any other value is taken as given.
  if (const char* dir = std::getenv("BRINDLEWORTH_CONFIG_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/brindleworth";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  // With neither HOME nor a passwd entry, home stays empty and the result is
  // "/.config/brindleworth".
  return home + "/.config/brindleworth";
}

}  // namespace

bool CreateFolders(const std::string& path) {
  struct stat st;
  // An existing path succeeds only if it is a folder; otherwise the parents are created first,
  // recursing until the root or a relative path's first level.
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !CreateFolders(path.substr(0, slash))) return false;
  // EEXIST covers a folder made by someone else between stat and mkdir.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string ConfigDir() {
  std::string dir;
  {
    std::lock_guard<std::mutex> lock(gConfigDirMutex);
    dir = gConfigDirOverride.empty() ? FromEnvironment() : gConfigDirOverride;
  }
  // Runs outside the lock, and its result is ignored; a failed folder surfaces when a writer uses
  // it.
  CreateFolders(dir);
  return dir;
}

void SetConfigDir(const std::string& path) {
  std::lock_guard<std::mutex> lock(gConfigDirMutex);
  gConfigDirOverride = path;
  while (gConfigDirOverride.size() > 1 && gConfigDirOverride.back() == '/') gConfigDirOverride.pop_back();
}

std::string ConfigFilePath(const std::string& name) { return ConfigDir() + "/" + name; }

std::string ProgramFolder() {
  std::string exe(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0) return ".";
  exe.resize(static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  // slash 0 means the executable sits in the root, so "/" is returned rather than an empty string.
  return slash == 0 ? "/" : exe.substr(0, slash);
}
