// The files of a job: each track's file, the playlist and the SFV file. All are written at a
// partial name beside their own (platform/partial_files.h) and take their names only when they are
// complete: a track's file when the track is done, the lists when the job ends with at least one
// track done. A re-rip that fails, is cancelled or is killed never destroys an earlier good rip.
#pragma once
#include <string>
#include <vector>

#include "checksum/sfv_writer.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "output/include/brindleworth_plugin.h"
#include "platform/file_io.h"

struct JobFiles {
  PendingFile Playlist;
  size_t PlaylistIndex = 0;  // where the playlist goes in the job's list of files
  SfvFile Sfv;
  bool SfvCreated = false;
  int TracksListed = 0;
  std::string Detail;  // the file and the system's reason, when one of these calls failed
};

// A track's file while the output module writes it.
struct TrackFile {
  std::string PartialStem;  // where the module writes, before its extension
  std::string Stem;         // the file's own path, before the extension
  std::string Extension;    // what the module's Open appended
  std::string Partial() const { return PartialStem + Extension; }
  std::string Path() const { return Stem + Extension; }
};

// Puts the partial form of name (relative to the job's folder, without extension) at o.FileName,
// for the module's Open to append its extension, and starts *track. False when it does not fit.
bool StartTrackFile(OutputJob& o, size_t room, const std::string& name, TrackFile* track);
// Takes the extension that the module's Open appended to the partial name.
void TrackFileOpened(const OutputJob& o, TrackFile* track);
// The finished track's file takes its own name, over an earlier file of that name, and so does
// anything else the module wrote at the partial name (an encoder's intermediate file that is
// kept); o.FileName then holds the name, for the lists, and the path joins *created. 0, or the
// error number with files.Detail.
int KeepTrackFile(JobFiles& files, const TrackFile& track, OutputJob& o, std::vector<std::string>* created);
// Removes what a killed job left at partial names in the folder and in the folders of the names
// (relative to it).
void RemoveStaleFiles(const std::string& folder, const std::vector<std::string>& names);

// Starts the playlist (when settings.Playlist is on; named at o.FileName, which is left empty
// again) and the SFV file (when settings.SFV is on). 0, or the error number that ends the job.
int OpenJobFiles(JobFiles& files, const TrackList& rows, const Settings& settings, OutputJob& o, size_t filesSoFar);

// Lists a finished track (its file at o.FullPath, named o.FileName) in both files. 0 or an error
// number.
int ListTrack(JobFiles& files, const Settings& settings, const OutputJob& o, int position, int sectors);

// Ends both files: they take their names when a track was listed, and are dropped otherwise; the
// playlist's path joins *created where it was started, the SFV file's at the end, when kept. 0, or the error number of
// a file that could not be written in full.
// A failing call leaves the file and the reason in files.Detail.
int CloseJobFiles(JobFiles& files, std::vector<std::string>* created);
