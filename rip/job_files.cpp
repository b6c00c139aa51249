#include "rip/job_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/error_numbers.h"
#include "naming/folders.h"
#include "naming/name.h"

namespace {

// The error number, with the file and errno's reason kept for the message.
int Failed(JobFiles& files, int error, const std::string& path) {
  files.Detail = path + ": " + std::strerror(errno);
  return error;
}

}  // namespace

int OpenJobFiles(JobFiles& files, const TrackList& rows, const Settings& s, OutputJob& o, size_t filesSoFar) {
  if (s.Playlist) {
    const size_t room = BW_OUTPUT_PATH_SIZE - static_cast<size_t>(o.FileName - o.FullPath);
    if (!BuildName(rows, s, kWholeJob, s.PlaylistFmt, o.FileName, room)) return kErrorPlaylist;
    CreateFoldersForPath(o.FullPath);
    if (IsEmptyName(s, s.PlaylistFmt, o.FileName)) std::snprintf(o.FileName, room, "playlist");
    if (std::strlen(o.FileName) + 5 > room) return kErrorPlaylist;
    std::strcat(o.FileName, ".m3u");
    const std::string path = o.FullPath;
    o.FileName[0] = 0;
    if (!CreatePendingFile(path, &files.Playlist)) return Failed(files, kErrorPlaylist, path);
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
    if (s.ExtM3U) std::fprintf(files.Playlist.File, "#EXTINF:%d,%s - %s\n", sectors / 75, o.Artist, o.Title);
    std::fprintf(files.Playlist.File, "%s\n", o.FileName);
  }
  if (files.SfvCreated && !AddSfvFile(files.Sfv, position, o.FullPath, o.FileName))
    return Failed(files, kErrorSfvCreate, o.FullPath);
  ++files.TracksListed;
  return 0;
}

int CloseJobFiles(JobFiles& files, std::vector<std::string>* created) {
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
      created->insert(created->begin() + static_cast<long>(std::min(files.PlaylistIndex, created->size())),
                      files.Playlist.FinalPath);
    } else if (!error) {
      error = Failed(files, kErrorPlaylist, files.Playlist.FinalPath);
    }
  }
  return error;
}
