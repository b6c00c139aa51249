/*
 * Builds hidden partial names that embed the writing process's id, reads that id back out of a
 * name, and sweeps a folder for partial files whose process has ended. PartialName and
 * PartialNameOwner must agree on the leading '.' and the marker.
 */
#include "platform/partial_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/text_util.h"

namespace {

constexpr char kMarker[] = ".partial-";

// Signal 0 only probes. Success, or EPERM (the process exists but may not be signalled), both mean
// it runs.
bool ProcessRuns(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string PartialName(const std::string& name, size_t longest) {
  // Example: "song.wav" in process 42 gives ".song.wav.partial-42".
  return "." + std::string(CutUtf8(name, longest)) + kMarker + std::to_string(getpid());
}

std::string PartialPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return PartialName(path);
  return path.substr(0, slash + 1) + PartialName(path.substr(slash + 1));
}

long PartialNameOwner(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t marker = name.rfind(kMarker);
  // rfind takes the last marker, so a name that itself contains ".partial-" still yields the id at
  // its end.
  if (marker == std::string::npos || marker == 0) return 0;
  size_t at = marker + sizeof kMarker - 1;
  long pid = 0;
  const size_t digits = at;
  // Reading stops once pid passes 100000000, so the value stays small. A digit left over then
  // fails the check below.
  for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000; ++at)
    pid = pid * 10 + (name[at] - '0');
  // After the id: the end, a module's extension, or the unique suffix of a pending file.
  if (at == digits || (at < name.size() && name[at] != '.' && name[at] != '-')) return 0;
  return pid;
}

int RemoveStalePartialFiles(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return 0;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const long owner = PartialNameOwner(entry->d_name);
    // Names that are not partial give 0 and are skipped, as are this process's own files.
    if (owner <= 0 || owner == getpid() || ProcessRuns(owner)) continue;
    if (unlink((prefix + entry->d_name).c_str()) == 0) ++removed;  // files only, never a folder
  }
  return removed;
}
