#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "drive/read_methods.h"
#include "host/error_numbers.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "naming/folders.h"
#include "rip/job_state.h"
#include "rip/normalize.h"
#include "rip/paranoia_graph.h"
#include "rip/read_ahead.h"
#include "rip/read_events.h"
#include "rip/sector_reading.h"

namespace ripjob {

void RemovePartialFile(Job& job) {
  if (job.PartialFile.PartialStem.empty()) return;
  std::remove(job.PartialFile.Partial().c_str());
  job.PartialFile = {};
}

bool ReadFast(Job& job, int32_t lba, uint32_t count, uint8_t* buffer) {
  return job.Offset ? job.Offset->Read(lba, count, buffer) : ReadChunkFast(job.S, lba, count, buffer);
}

namespace {

// The normalisation scan pass: fast reads of the whole track; returns 0 or an error number.
int ScanPass(Job& job, int32_t start, uint32_t length, float* gain) {
  Log(job, GetText(kTextScanning), kLogStatus);
  C(job).TrackPosition = 0;
  C(job).TrackBytesWritten = 0;
  uint32_t peak = 0;
  while (C(job).TrackPosition < length) {
    const uint32_t position = C(job).TrackPosition;
    const uint32_t chunk = std::min(job.MaxChunk, length - position);
    C(job).ChunkSize = chunk;
    if (!ReadFast(job, start + static_cast<int32_t>(position), chunk, job.Buffer.get())) return kErrorRead;
    peak = ChunkPeak(job.Buffer.get(), chunk * kSectorBytes, peak);
    C(job).TrackPosition = position + chunk;
    C(job).JobDone += chunk;
    if (Cancelled(job)) break;
  }
  *gain = NormalizeGain(peak, job.S.NormalizePercent);
  job.Handle->Log.DeleteLastLine();
  return 0;
}

// The drive read of one chunk in the job's reading mode.
ChunkReadFunction ChunkReader(Job& job) {
  return [&job](int32_t lba, uint32_t count, uint8_t* buffer) {
    C(job).ChunkSize = count;
    return job.UseParanoia ? ReadChunkParanoia(*job.Paranoia, lba, count, buffer) : ReadFast(job, lba, count, buffer);
  };
}

// Scales a chunk as read and takes its checksums.
void ProveChunk(uint8_t* buffer, uint32_t sectors, bool normalize, float gain, TrackProof* proof) {
  if (normalize) ScaleChunk(buffer, sectors * kSectorBytes, gain);
  proof->Add(buffer, sectors * kSectorBytes);
}

// Where a chunk that failed fails: a fast read is tried again sector by sector; the Paranoia
// reader gave up somewhere in the chunk, which starts the range.
int32_t FirstBadSector(Job& job, int32_t lba, uint32_t count) {
  if (job.UseParanoia) return lba;
  std::vector<uint8_t> sector(kSectorBytes);
  for (uint32_t i = 0; i < count; ++i)
    if (!ReadFast(job, lba + static_cast<int32_t>(i), 1, sector.data())) return lba + static_cast<int32_t>(i);
  return lba;  // it failed as a whole only
}

// The main pass of a track: read, scale, write; 0 or an error number. The drive reads ahead while
// the module writes. A fast read is a cheap copy, so its thread also scales each chunk and takes
// its checksums, and the job's thread is left to the encoder; in Paranoia mode the reading is the
// heavy side and the job's thread does both.
int MainPass(Job& job, int32_t start, uint32_t length, bool normalize, float gain, TrackProof* proof) {
  C(job).TrackPosition = 0;
  C(job).TrackBytesWritten = 0;
  const bool proveWhileReading = !job.UseParanoia;
  ChunkReadFunction read = ChunkReader(job);
  if (proveWhileReading)
    read = [read, normalize, gain, proof](int32_t lba, uint32_t count, uint8_t* buffer) {
      if (!read(lba, count, buffer)) return false;
      ProveChunk(buffer, count, normalize, gain, proof);
      return true;
    };
  ReadAhead reader(std::move(read), start, length, job.MaxChunk, job.Buffer.get(), job.ReadAheadSlots);
  while (C(job).TrackPosition < length) {
    uint32_t chunk = 0;
    uint8_t* buffer = reader.Next(&chunk);
    // The Paranoia read ends early when the job is cancelled: that is a cancel, not a read error.
    if (!buffer && job.UseParanoia && Cancelled(job)) return 0;
    if (!buffer) {
      job.ReadErrorAt = FirstBadSector(job, start + static_cast<int32_t>(C(job).TrackPosition.load()), chunk);
      return kErrorRead;
    }
    if (!proveWhileReading) ProveChunk(buffer, chunk, normalize, gain, proof);
    const uint32_t written = C(job).TrackBytesWritten + job.Module->Write(buffer, chunk * kSectorBytes);
    reader.Release();
    C(job).TrackBytesWritten = written;
    if (written == 0) return kErrorEncode;
    C(job).TrackPosition += chunk;
    C(job).JobDone += chunk;
    if (Cancelled(job)) break;
  }
  return 0;
}

// The error number, with the track's file (by its own name) and errno's reason kept for the
// message when the module's failure left one (a folder that cannot be made, a full disk).
int FileError(Job& job, const TrackFile& file, int error) {
  if (errno) job.ErrorDetail = file.Path() + ": " + std::strerror(errno);
  return error;
}

}  // namespace

// Opens the track's file (name without extension), reads the track into it in the pass's mode
// and closes it; 0 or an error number.
int ReadTrack(Job& job, int row, int position, int32_t start, int32_t length, const std::string& name,
              TrackProof* proof) {
  OutputJob& o = job.Output;
  // The module writes at a partial name, which takes the track's own when the track is kept.
  TrackFile file;
  if (!StartTrackFile(o, FileNameRoom(job), name, &file)) return kErrorOutputModule;
  CreateFoldersForPath(o.FullPath);
  errno = 0;
  const bool opened = job.Module->Open(&o);
  TrackFileOpened(o, &file);
  if (!opened) return FileError(job, file, kErrorOutputModule);
  job.TrackOpen = true;
  job.PartialFile = file;
  const std::string fileName = name + job.PartialFile.Extension;

  Log(job, FormatText(GetText(kTextRippingTrack), {row + 1, fileName}), kLogTrackHeading);
  if (job.FrontEnd.ShowFileName) job.FrontEnd.ShowFileName(fileName.c_str());
  job.ReadErrorAt = -1;
  C(job).TrackStart = TickCount();
  C(job).TrackLength = static_cast<uint32_t>(length);
  C(job).TrackStartSector = start;
  C(job).GraphIndex = static_cast<uint32_t>(position);
  SetTimer(job, true);

  float gain = 1.0f;
  if (job.S.Normalize)
    if (int error = ScanPass(job, start, static_cast<uint32_t>(length), &gain)) return error;
  if (job.UseParanoia) {
    StartParanoiaTrack(*job.Paranoia);
    job.Graph = job.Handle->NewGraph(position);
    Log(job, "", GraphLogType(position));
  }
  job.Handle->Log.AppendLogLine(GetText(kTextZeroStatus), kLogLiveStatus);
  if (int error = MainPass(job, start, static_cast<uint32_t>(length), job.S.Normalize != 0, gain, proof)) return error;

  job.TrackOpen = false;
  errno = 0;
  if (!job.Module->Close()) return FileError(job, job.PartialFile, kErrorClose);
  SetTimer(job, false);
  FinishStatusLine(job);
  return 0;
}

// A track cut short by a cancel is not a copy of the track: it is listed nowhere. True when the
// pass that just ended was cut short.
bool CancelledTrack(Job& job, int row, int32_t length) {
  if (!Cancelled(job) || C(job).TrackPosition >= static_cast<uint32_t>(length)) return false;
  RemovePartialFile(job);
  Log(job, FormatText("Track %d was cancelled; its unfinished file was removed.", {row + 1}), kLogError);
  Log(job, GetText(kTextCanceledByUser), kLogError);
  job.Cancelled = true;
  return true;
}

}  // namespace ripjob

namespace ripjob {

std::string TrackTime(int32_t sector, int32_t start) {
  const int32_t at = sector - start;
  char text[48];
  std::snprintf(text, sizeof text, "%d:%02d.%02d", at / 4500, at / 75 % 60, at % 75);
  return text;
}

}  // namespace ripjob
