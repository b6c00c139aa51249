/*
 * Manages the files a rip job leaves on disk. Each track is written under a partial name that
 * StartTrackFile puts into the shared path buffer, where o.FileName points inside o.FullPath.
 * TrackFileOpened records the extension the module added, and KeepTrackFile renames the file and
 * its companions to the final name. The playlist and SFV are opened pending by OpenJobFiles, get
 * one entry per track from ListTrack, and are committed or dropped by CloseJobFiles according to
 * whether any track was listed.
 */
#include "rip/job_files.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>

#include "host/error_numbers.h"
#include "naming/folders.h"
#include "naming/name.h"
#include "platform/partial_files.h"
#include "platform/text_util.h"

namespace {

// The error number, with the file and errno's reason kept for the message.
int Failed(JobFiles& files, int error, const std::string& path) {
  // errno is read here, so this must follow the failing call directly.
  files.Detail = path + ": " + std::strerror(errno);
  return error;
}

// Room kept for the extension a module appends, as the names keep it.
constexpr size_t kExtensionRoom = 16;

// Without a slash, rfind gives npos, npos + 1 wraps to 0, and the folder is empty. LastLevel then
// returns the whole path.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string LastLevel(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Gives every other file the module wrote at the partial stem (stem + "." + more) the final stem.
void RenameCompanions(const TrackFile& track) {
  const std::string folder = FolderOf(track.PartialStem);
  const std::string prefix = LastLevel(track.PartialStem) + ".";
  const std::string stem = LastLevel(track.Stem);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return;
  std::vector<std::string> companions;
  while (const dirent* entry = readdir(dir.get()))
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) companions.push_back(entry->d_name);
  for (const std::string& name : companions)
    std::rename((folder + name).c_str(), (folder + stem + name.substr(prefix.size() - 1)).c_str());
}

}  // namespace

bool StartTrackFile(OutputJob& o, size_t room, const std::string& name, TrackFile* track) {
  // npos + 1 wraps to 0 when the name has no folder.
  const size_t level = name.rfind('/') + 1;  // 0 without a folder
  std::string partial = name.substr(0, level) + PartialName(name.substr(level));
  // A name that fills the path has its partial form cut: it only has to be unique for a moment.
  if (partial.size() + kExtensionRoom >= room) {
    // over is how many bytes must go so that partial plus the extension room ends below room. With
    // room 100 and partial 90, over is 7.
    const size_t over = partial.size() + kExtensionRoom + 1 - room;
    // The last level must be longer than over, or nothing of the name would remain.
    if (over >= name.size() - level) return false;
    partial = name.substr(0, level) + PartialName(name.substr(level), name.size() - level - over);
  }
  // This writes into the shared buffer, so o.FullPath now ends in the partial name. snprintf
  // truncates at room.
  std::snprintf(o.FileName, room, "%s", partial.c_str());
  // The folder is the part of FullPath before FileName.
  const std::string folder(o.FullPath, o.FileName);
  *track = {folder + partial, folder + name, ""};
  return true;
}

void TrackFileOpened(const OutputJob& o, TrackFile* track) {
  const std::string path = o.FullPath;
  // The extension is whatever FullPath holds after the partial stem. If FullPath does not start
  // with that stem, it is empty.
  track->Extension = path.rfind(track->PartialStem, 0) == 0 ? path.substr(track->PartialStem.size()) : "";
}

int KeepTrackFile(JobFiles& files, const TrackFile& track, OutputJob& o, std::vector<std::string>* created) {
  // A failed rename keeps the partial file and reports kErrorClose, with the final path and reason
  // in Detail.
  if (std::rename(track.Partial().c_str(), track.Path().c_str()) != 0) return Failed(files, kErrorClose, track.Path());
  RenameCompanions(track);
  const size_t room = BW_OUTPUT_PATH_SIZE - static_cast<size_t>(o.FileName - o.FullPath);
  // Writing the final name back into FileName lets ListTrack list the name the file really has.
  // The offset skips the folder already in the buffer.
  std::snprintf(o.FileName, room, "%s", track.Path().c_str() + (o.FileName - o.FullPath));
  created->push_back(track.Path());
  return 0;
}

void RemoveStaleFiles(const std::string& folder, const std::vector<std::string>& names) {
  // The set merges tracks that share a subfolder, so each folder is cleaned once.
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::set<std::string> folders{base};
  for (const std::string& name : names) folders.insert(base + FolderOf(name));
  for (const std::string& each : folders) RemoveStalePartialFiles(each);
}

int OpenJobFiles(JobFiles& files, const TrackList& rows, const Settings& s, OutputJob& o, size_t filesSoFar) {
  if (s.Playlist) {
    const size_t room = BW_OUTPUT_PATH_SIZE - static_cast<size_t>(o.FileName - o.FullPath);
    if (!BuildName(rows, s, kWholeJob, s.PlaylistFmt, o.FileName, room)) return kErrorPlaylist;
    CreateFoldersForPath(o.FullPath);
    if (IsEmptyName(s, s.PlaylistFmt, o.FileName)) std::snprintf(o.FileName, room, "playlist");
    // The 5 bytes are ".m3u" and its terminator.
    if (std::strlen(o.FileName) + 5 > room) return kErrorPlaylist;
    std::strcat(o.FileName, ".m3u");
    const std::string path = o.FullPath;
    // Clearing FileName leaves FullPath as the folder alone for the tracks that follow.
    o.FileName[0] = 0;
    if (!CreatePendingFile(path, &files.Playlist)) return Failed(files, kErrorPlaylist, path);
    // This records how many files came before the playlist, so that at close it is listed at the
    // same place among the created files.
    files.PlaylistIndex = filesSoFar;
    if (s.ExtM3U) std::fputs("#EXTM3U\n", files.Playlist.File);
  }
  if (s.SFV) {
    if (!CreateSfv(files.Sfv, rows, s, std::time(nullptr)))
      return Failed(files, kErrorSfvCreate, files.Sfv.Pending.FinalPath);
    files.SfvCreated = true;
  }
  return 0;
}

int ListTrack(JobFiles& files, const Settings& s, const OutputJob& o, int position, int sectors) {
  if (files.Playlist.File) {
    if (s.ExtM3U)
      std::fprintf(files.Playlist.File, "#EXTINF:%d,%s - %s\n", sectors / 75, OneLine(o.Artist).c_str(),
                   OneLine(o.Title).c_str());
    std::fprintf(files.Playlist.File, "%s\n", o.FileName);
  }
  if (files.SfvCreated && !AddSfvFile(files.Sfv, position, o.FullPath, o.FileName))
    return Failed(files, kErrorSfvCreate, o.FullPath);
  ++files.TracksListed;
  return 0;
}

int CloseJobFiles(JobFiles& files, std::vector<std::string>* created) {
  // A job that listed no track keeps neither its playlist nor its SFV.
  const bool keep = files.TracksListed > 0;
  int error = 0;
  if (files.SfvCreated && !CloseSfv(files.Sfv, keep))
    error = Failed(files, kErrorSfvCreate, files.Sfv.Pending.FinalPath);
  else if (files.SfvCreated && keep)
    created->push_back(files.Sfv.Pending.FinalPath);
  files.SfvCreated = false;
  if (files.Playlist.File) {
    if (!keep) {
      DropPendingFile(&files.Playlist);
    } else if (CommitPendingFile(&files.Playlist)) {
      // min keeps the insert position within the list.
      created->insert(created->begin() + static_cast<long>(std::min(files.PlaylistIndex, created->size())),
                      files.Playlist.FinalPath);
    } else if (!error) {
      error = Failed(files, kErrorPlaylist, files.Playlist.FinalPath);
    }
  }
  return error;
}
