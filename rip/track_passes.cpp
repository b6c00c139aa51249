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
#include "rip/track_spool.h"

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

// The drive read of one chunk in the job's reading mode.
ChunkReadFunction ChunkReader(Job& job) {
  return [&job](int32_t lba, uint32_t count, uint8_t* buffer) {
    C(job).ChunkSize = count;
    return job.UseParanoia ? ReadChunkParanoia(*job.Paranoia, lba, count, buffer) : ReadFast(job, lba, count, buffer);
  };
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

// Hands a chunk, scaled and proved, to the module; 0 or an error number.
int WriteChunk(Job& job, uint8_t* buffer, uint32_t chunk) {
  const uint32_t written = C(job).TrackBytesWritten + job.Module->Write(buffer, chunk * kSectorBytes);
  C(job).TrackBytesWritten = written;
  if (written == 0) return kErrorEncode;
  C(job).TrackPosition += chunk;
  C(job).JobDone += chunk;
  return 0;
}

// The main pass of a track: read, scale, write; 0 or an error number. The drive reads ahead while
// the module writes. A fast read is a cheap copy, so its thread also scales each chunk and takes
// its checksums, and the job's thread is left to the encoder; in Paranoia mode the reading is the
// heavy side and the job's thread does both. With a spool the chunks go there as read, and *peak
// gets their peak, for the write pass.
int MainPass(Job& job, int32_t start, uint32_t length, TrackProof* proof, TrackSpool* spool, uint32_t* peak) {
  C(job).TrackPosition = 0;
  C(job).TrackBytesWritten = 0;
  const bool proveWhileReading = !job.UseParanoia && !spool;
  ChunkReadFunction read = ChunkReader(job);
  if (proveWhileReading)
    read = [read, proof](int32_t lba, uint32_t count, uint8_t* buffer) {
      if (!read(lba, count, buffer)) return false;
      proof->Add(buffer, count * kSectorBytes);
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
    int error = 0;
    if (spool) {
      *peak = ChunkPeak(buffer, chunk * kSectorBytes, *peak);
      if (!spool->Write(buffer, chunk * kSectorBytes)) error = kErrorEncode;
      C(job).TrackPosition += chunk;
      C(job).JobDone += chunk;
    } else {
      if (!proveWhileReading) proof->Add(buffer, chunk * kSectorBytes);
      error = WriteChunk(job, buffer, chunk);
    }
    reader.Release();
    if (error) return error;
    if (Cancelled(job)) break;
  }
  return 0;
}

// The write pass of a normalised track: the spooled audio, scaled by gain, to the module; 0 or an
// error number.
int WritePass(Job& job, TrackSpool& spool, uint32_t length, float gain, TrackProof* proof) {
  C(job).TrackPosition = 0;
  C(job).TrackBytesWritten = 0;
  if (!spool.Rewind()) return kErrorEncode;
  uint8_t* buffer = job.Buffer.get();
  while (C(job).TrackPosition < length) {
    const uint32_t chunk = std::min(job.MaxChunk, length - C(job).TrackPosition);
    C(job).ChunkSize = chunk;
    if (!spool.Read(buffer, chunk * kSectorBytes)) return kErrorEncode;
    ScaleChunk(buffer, chunk * kSectorBytes, gain);
    proof->Add(buffer, chunk * kSectorBytes);
    if (int error = WriteChunk(job, buffer, chunk)) return error;
    if (Cancelled(job)) break;
  }
  return 0;
}

// Reads the track into the module, or, normalised, into a spool first and from there scaled by
// the peak of what was read; 0 or an error number.
int ReadPasses(Job& job, int32_t start, uint32_t length, TrackProof* proof) {
  if (!job.S.Normalize) {
    job.Handle->Log.AppendLogLine(GetText(kTextZeroStatus), kLogLiveStatus);
    return MainPass(job, start, length, proof, nullptr, nullptr);
  }
  Log(job, GetText(kTextScanning), kLogStatus);
  TrackSpool spool;
  if (!spool.Open(job.S.OutputDir)) {
    job.ErrorDetail = std::string("a temporary copy of the track: ") + std::strerror(errno);
    return kErrorEncode;
  }
  uint32_t peak = 0;
  int error = MainPass(job, start, length, proof, &spool, &peak);
  if (error == kErrorEncode) job.ErrorDetail = std::string("a temporary copy of the track: ") + std::strerror(errno);
  job.Handle->Log.DeleteLastLine();
  job.Handle->Log.AppendLogLine(GetText(kTextZeroStatus), kLogLiveStatus);
  if (error || Cancelled(job)) return error;
  return WritePass(job, spool, length, NormalizeGain(peak, job.S.NormalizePercent), proof);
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

  if (job.UseParanoia) {
    StartParanoiaTrack(*job.Paranoia);
    job.Graph = job.Handle->NewGraph(position);
    Log(job, "", GraphLogType(position));
  }
  if (int error = ReadPasses(job, start, static_cast<uint32_t>(length), proof)) return error;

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
