// The process-wide list of virtual drives: one per image, never removed, so that pointers handed
// out stay valid for the life of the process.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "vdrive/drive_model.h"

namespace {

// Drives are held through unique_ptr, so growing the vector moves only the pointers and each
// VirtualDrive keeps its address; Lock guards every read and write of Drives.
struct Registry {
  std::mutex Lock;
  std::vector<std::pair<std::string, std::unique_ptr<VirtualDrive>>> Drives;  // by canonical sheet path
};

Registry& Drives() {
  static Registry registry;
  return registry;
}

// realpath resolves relative parts and symbolic links, so two spellings of one sheet share a key;
// when it fails, for example on a missing file, the path is used unchanged as the key.
std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

int VDriveInsert(const std::string& cuePath, std::string* error) {
  std::string key = Canonical(cuePath);
  Registry& registry = Drives();
  // The lock is held through the whole load, so two threads inserting the same path cannot both
  // load it, but VDriveCount and VDriveAt wait meanwhile.
  std::lock_guard<std::mutex> hold(registry.Lock);
  // Drives are never removed, so a drive's position in the vector is its index for good.
  for (size_t i = 0; i < registry.Drives.size(); ++i)
    if (registry.Drives[i].first == key) return int(i);
  auto drive = std::make_unique<VirtualDrive>();
  std::string why;
  if (!LoadDiscImage(cuePath, &drive->Image, &why)) {
    if (error) *error = why;
    return -1;
  }
  // The profile is optional and is read only when its file opens; a profile that exists but fails
  // to load fails the whole insert.
  std::string profilePath = ProfilePathFor(cuePath);
  if (FILE* probe = std::fopen(profilePath.c_str(), "r")) {
    std::fclose(probe);
    if (!LoadDriveProfile(profilePath, &drive->Profile, &why)) {
      if (error) *error = why;
      return -1;
    }
  }
  ResetFaults(*drive);
  // The key is stored only after a successful load, so a path that failed can be tried again.
  registry.Drives.emplace_back(key, std::move(drive));
  return int(registry.Drives.size()) - 1;
}

void VDriveInsertFromEnvironment() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* list = std::getenv("BRINDLEWORTH_VDRIVES");
    if (!list) return;
    std::string paths = list;
    size_t start = 0;
    // With "<=", the part after the last ':' is still taken. For "a.cue::b.cue" the parts are
    // "a.cue", "" and "b.cue", and the empty one is skipped; for "a.cue:" the loop ends after the
    // empty part at start 6.
    while (start <= paths.size()) {
      size_t end = paths.find(':', start);
      if (end == std::string::npos) end = paths.size();
      std::string path = paths.substr(start, end - start);
      std::string error;
      if (!path.empty() && VDriveInsert(path, &error) < 0) std::fprintf(stderr, "brindleworth: %s\n", error.c_str());
      start = end + 1;
    }
  });
}

int VDriveCount() {
  Registry& registry = Drives();
  std::lock_guard<std::mutex> hold(registry.Lock);
  return int(registry.Drives.size());
}

VirtualDrive* VDriveAt(int index) {
  Registry& registry = Drives();
  std::lock_guard<std::mutex> hold(registry.Lock);
  // The returned pointer stays usable after the lock is released, because the drive it points to
  // is never freed.
  if (index < 0 || index >= int(registry.Drives.size())) return nullptr;
  return registry.Drives[size_t(index)].second.get();
}
