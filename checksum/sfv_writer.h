// The job's SFV checksum file: created when a job starts, one comment line per output file as it
// is added, the checksum lines when the job ends.
#pragma once
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "disc/track_list.h"
#include "platform/file_io.h"

struct SfvEntry {
  std::string Name;  // the output file's name relative to the output folder
  uint32_t Crc = 0;  // 0: no file recorded for this entry
};

// One job's SFV file and its table, one entry per selected row in selection order. Owned by the
// rip thread from CreateSfv to CloseSfv.
struct SfvFile {
  PendingFile Pending;  // written beside its final name until the job ends
  std::vector<SfvEntry> Entries;
  // "../" for each folder level of the SFV file below the output folder, so that the names it
  // lists stay relative to its own folder.
  std::string UpLevels;
};

// Starts the job's settings.OutputDir (ending with "/") + the whole job's name from
// settings.SFVFmt over the job's rows (or "crc" when no text contributed to it) + ".sfv", with
// the folders above it: the file is written at a temporary name beside it until CloseSfv, so that
// an existing file stays as it was unless the job keeps its new one; writes the header stamped with the local time
// now; makes one entry per selected row of rows. Returns 1, or 0 when the name is refused or the
// file cannot be created.
int CreateSfv(SfvFile& sfv, const TrackList& rows, const Settings& settings, std::time_t now);

// Records the output file at fullPath as entry index (the track's position among the selected
// rows) under its name relative to the output folder (listed relative to the SFV file): writes its comment line (size,
// last-write time) at once and stores its CRC. Returns 1, or 0 when the file cannot be read or its CRC is 0.
int AddSfvFile(SfvFile& sfv, int index, const char* fullPath, const char* name);

// keep: writes the checksum line of every entry with a CRC, closes the file and moves it to its
// name, replacing an earlier file. Otherwise (a job that finished no track) removes the new file
// and leaves an earlier one as it was. Empties the table. Returns 1 (also when no file was
// created), or 0 when the file could not be written in full or moved to its name.
int CloseSfv(SfvFile& sfv, bool keep = true);
