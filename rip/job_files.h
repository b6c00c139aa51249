// The files a job keeps for the whole job: the playlist and the SFV file. Both are written at a
// temporary name beside their own and take their names only when the job ends with at least one
// track done, so that a failed re-rip never destroys the lists of an earlier good one.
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
