// The one output file that the uncompressed and encoder modules share: only one track is open at
// a time, so the modules keep it in a single program-wide variable.
#pragma once
#include <cstdio>
#include <memory>

#include "disc/disc_record.h"
#include "output/include/brindleworth_plugin.h"
#include "platform/file_handles.h"
#include "tags/track_texts.h"

extern UniqueFile gOutputFile;

// Appends extension at job->FileName and creates job->FullPath for writing ("w+b") as
// gOutputFile. False when the extended path does not fit or the file cannot be created.
bool OpenOutputFile(OutputJob* job, const char* extension);
// The texts the job carries for its track, with what the job's disc record knows of it
// (ModuleDisc), as the tag writers take them.
TrackTexts TrackTextsOf(const OutputJob& job);
// Adds the record's counts, full date and further tags of the track in row to track.
void AddRecordTags(const DiscRecord& record, int row, TrackTexts* track);
// Writes PCM to gOutputFile; returns the byte count the write reports.
uint32_t WriteOutputFile(const void* pcm, uint32_t length);
// Closes gOutputFile. False when any write to it failed, earlier or while the buffer is written
// out (a full disk shows up here), so that a lost part is never reported as a finished file;
// errno then holds the first failure's reason (ENOSPC for a full disk).
bool CloseOutputFile();
