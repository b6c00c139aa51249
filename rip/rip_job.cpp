#include "rip/rip_job.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <system_error>

#include "checksum/sfv_writer.h"
#include "config/settings.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "drive/read_methods.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "naming/folders.h"
#include "naming/name.h"
#include "naming/row_text.h"
#include "output/modules/registry.h"
#include "rip/normalize.h"
#include "rip/paranoia_graph.h"
#include "rip/paranoia_reader.h"
#include "rip/progress.h"
#include "rip/read_ahead.h"
#include "rip/sector_reading.h"
#include "tags/genre_list.h"

std::atomic<int> CancelFlag{0};
RipOutcome gRipOutcome;

namespace {

constexpr size_t kTextBufferSize = BW_OUTPUT_TEXT_SIZE;

// Everything one job owns; released when the job ends, whichever way.
struct Job {
  Job(const RipPlan& plan, const RipFrontEnd& f)
      : S(plan.JobSettings), TocCopy(plan.JobToc), Rows(plan.Rows), FrontEnd(f) {}
  Settings S;  // the job's own settings: it adds the folder's "/" and may detect ReadMethod
  const Toc& TocCopy;
  const TrackList& Rows;
  const RipFrontEnd& FrontEnd;
  OutputJob Output{};
  std::unique_ptr<std::array<char, kTextBufferSize>[]> Texts;  // Title Artist Album Year Genre Comment
  std::unique_ptr<uint8_t[]> Buffer;  // ReadAheadSlots chunks of MaxChunk sectors
  uint32_t MaxChunk = 1;
  uint32_t ReadAheadSlots = 2;
  UniqueFile Playlist;
  SfvFile Sfv;
  bool SfvCreated = false;
  const OutputModule* Module = nullptr;
  ParanoiaReaderPtr Paranoia;
  bool TrackOpen = false;
  bool Cancelled = false;
};

RipCounters& C() { return gRipCounters; }

void Log(Job& job, const std::string& text, uint32_t type) { job.FrontEnd.Log->AddLogLine(text, type); }

void SetTimer(Job& job, bool on) {
  if (job.FrontEnd.SetRefreshTimer) job.FrontEnd.SetRefreshTimer(on);
}

bool Cancelled() { return CancelFlag.load(std::memory_order_relaxed) != 0; }

char* Text(Job& job, int i) { return job.Texts[i].data(); }

size_t FileNameRoom(const Job& job) {
  return sizeof job.Output.FullPath - static_cast<size_t>(job.Output.FileName - job.Output.FullPath);
}

// Replaces the live status line by the track's final status.
void FinishStatusLine(Job& job) {
  job.FrontEnd.Log->DeleteLastLine();
  job.FrontEnd.Log->AppendLogLine(FormatTrackStatus(), kLogStatus);
}

// Job start steps 1 to 8; 0 or an error number.
int StartJob(Job& job) {
  job.Texts.reset(new (std::nothrow) std::array<char, kTextBufferSize>[6]());
  if (!job.Texts) return kErrorBuffers;
  // A chunk of 0 sectors would never finish a track; such a setting reads one sector at a time.
  job.MaxChunk = job.S.MaxRip ? job.S.MaxRip : 1;
  job.ReadAheadSlots = ReadAheadDepth(size_t{job.MaxChunk} * kSectorBytes);
  job.Buffer.reset(new (std::nothrow) uint8_t[size_t{job.ReadAheadSlots} * job.MaxChunk * kSectorBytes]());
  if (!job.Buffer) return kErrorBuffers;

  uint32_t total = 0;
  for (int row = job.Rows.NextSelected(-1); row != -1; row = job.Rows.NextSelected(row)) {
    if (IsDataTrack(job.TocCopy, row)) continue;
    int32_t start, length;
    TrackExtent(job.TocCopy, row, &start, &length);
    total += static_cast<uint32_t>(length);
  }
  if (job.S.Normalize) total *= 2;

  mkdir(job.S.OutputDir, 0777);
  EnsureTrailingBackslash(job.S.OutputDir, sizeof job.S.OutputDir);

  OutputJob& o = job.Output;
  o.Version = 1;
  SetTextField(o.FullPath, job.S.OutputDir);
  o.FileName = o.FullPath + std::strlen(o.FullPath);
  o.Channels = 2;
  o.SampleRate = 44100;
  o.BitsPerSample = 16;
  o.Title = Text(job, 0);
  o.Artist = Text(job, 1);
  o.Album = Text(job, 2);
  o.Year = Text(job, 3);
  o.Genre = Text(job, 4);
  o.Comment = Text(job, 5);
  const Settings& s = job.S;
  o.ChannelMode = s.ChannelMode;
  o.Bitrate = s.Bitrate;
  o.Copyright = s.Copyright;
  o.CRC = s.CRC;
  o.Original = s.Original;
  o.Private = s.Private;
  o.MaxBitrate = s.MaxBitrate;
  o.BitrateMode = s.BitrateMode;
  o.AvgBitrate = s.AvgBitrate;
  o.VBRQuality = s.VBRQuality;
  o.WavInfoChunk = s.WavInfoChunk;

  C().TrackPosition = 0;
  C().TrackLength = 0;
  C().TrackBytesWritten = 0;
  C().JobTotal = total;
  C().JobDone = 0;
  C().ChunkSize = job.MaxChunk;

  if (s.Playlist) {
    const size_t room = FileNameRoom(job);
    if (!BuildName(job.Rows, s, kWholeJob, s.PlaylistFmt, o.FileName, room)) return kErrorPlaylist;
    CreateFoldersForPath(o.FullPath);
    if (IsEmptyName(s, s.PlaylistFmt, o.FileName)) std::snprintf(o.FileName, room, "playlist");
    if (std::strlen(o.FileName) + 5 > room) return kErrorPlaylist;
    std::strcat(o.FileName, ".m3u");
    job.Playlist.reset(std::fopen(o.FullPath, "w"));
    if (!job.Playlist) return kErrorPlaylist;
    gRipOutcome.Files.push_back(o.FullPath);
    if (s.ExtM3U) std::fputs("#EXTM3U\n", job.Playlist.get());
  }
  if (s.SFV) {
    if (!CreateSfv(job.Sfv, job.Rows, s, std::time(nullptr))) return kErrorSfvCreate;
    job.SfvCreated = true;
  }
  return 0;
}

// Job start steps 9 to 13; 0 or an error number.
int PrepareReading(Job& job) {
  job.Module = OutputModuleNamed(job.S.OutModule);
  if (!job.Module) return kErrorOutputModule;
  StopPlay(job.S);
  PrepareDriveForJob(job.S);
  gParanoiaGraphs.clear();
  if (job.S.RipMode == 2) {
    job.S.SectorsPerRead = job.MaxChunk;
    job.Paranoia = CreateParanoiaReader(job.S, job.TocCopy);
    if (!job.Paranoia) return kErrorBuffers;
    gParanoiaGraphs.resize(static_cast<size_t>(job.Rows.SelectedCount()));
  }
  C().JobStart = TickCount();
  return 0;
}

// The normalisation scan pass: fast reads of the whole track; returns 0 or an error number.
int ScanPass(Job& job, int32_t start, uint32_t length, float* gain) {
  Log(job, GetText(kTextScanning), kLogStatus);
  C().TrackPosition = 0;
  C().TrackBytesWritten = 0;
  uint32_t peak = 0;
  while (C().TrackPosition < length) {
    const uint32_t position = C().TrackPosition;
    const uint32_t chunk = std::min(job.MaxChunk, length - position);
    C().ChunkSize = chunk;
    if (!ReadChunkFast(job.S, start + static_cast<int32_t>(position), chunk, job.Buffer.get())) return kErrorRead;
    peak = ChunkPeak(job.Buffer.get(), chunk * kSectorBytes, peak);
    C().TrackPosition = position + chunk;
    C().JobDone += chunk;
    if (Cancelled()) break;
  }
  *gain = NormalizeGain(peak, job.S.NormalizePercent);
  job.FrontEnd.Log->DeleteLastLine();
  return 0;
}

// The drive read of one chunk in the job's reading mode.
ChunkReadFunction ChunkReader(Job& job) {
  return [&job](int32_t lba, uint32_t count, uint8_t* buffer) {
    C().ChunkSize = count;
    return job.Paranoia ? ReadChunkParanoia(*job.Paranoia, lba, count, buffer)
                        : ReadChunkFast(job.S, lba, count, buffer);
  };
}

// The main pass of a track: read, scale, write; 0 or an error number. The drive reads ahead while
// the module writes.
int MainPass(Job& job, int32_t start, uint32_t length, bool normalize, float gain) {
  C().TrackPosition = 0;
  C().TrackBytesWritten = 0;
  ReadAhead reader(ChunkReader(job), start, length, job.MaxChunk, job.Buffer.get(), job.ReadAheadSlots);
  while (C().TrackPosition < length) {
    uint32_t chunk = 0;
    uint8_t* buffer = reader.Next(&chunk);
    // The Paranoia read ends early when the job is cancelled: that is a cancel, not a read error.
    if (!buffer && job.Paranoia && Cancelled()) return 0;
    if (!buffer) return kErrorRead;
    if (normalize) ScaleChunk(buffer, chunk * kSectorBytes, gain);
    const uint32_t written = C().TrackBytesWritten + job.Module->Write(buffer, chunk * kSectorBytes);
    reader.Release();
    C().TrackBytesWritten = written;
    if (written == 0) return kErrorEncode;
    C().TrackPosition += chunk;
    C().JobDone += chunk;
    if (Cancelled()) break;
  }
  return 0;
}

// Reads the row's texts into the job's buffers (at most 511 bytes each).
void FillTexts(Job& job, int row) {
  const int columns[6] = {kColTitle, kColArtist, kColAlbum, kColYear, kColGenre, kColComment};
  for (int i = 0; i < 6; ++i)
    SetTextField(Text(job, i), kTextBufferSize, RowText(job.Rows, row, columns[i], kTextBufferSize - 1).c_str());
  const int genre = LookupGenre(Text(job, 4));
  job.Output.GenreNumber = genre < 0 ? BW_GENRE_UNKNOWN : static_cast<uint8_t>(genre);
}

// One selected row; 0 or an error number.
int RipRow(Job& job, int row, int position) {
  if (IsDataTrack(job.TocCopy, row)) {
    Log(job, FormatText(GetText(kTextSkippingDataTrack), {row + 1}), kLogInfo);
    return 0;
  }
  int32_t start, length;
  TrackExtent(job.TocCopy, row, &start, &length);
  if (!EnsureReadMethod(job.S, start, length)) return kErrorRead;

  OutputJob& o = job.Output;
  o.TrackIndex = static_cast<uint8_t>(row);
  o.DataBytes = static_cast<uint32_t>(length) * kSectorBytes;
  FillTexts(job, row);
  if (!BuildName(job.Rows, job.S, row, job.S.FilenameFmt, o.FileName, FileNameRoom(job))) return kErrorOutputModule;
  CreateFoldersForPath(o.FullPath);
  if (!job.Module->Open(&o)) return kErrorOutputModule;
  job.TrackOpen = true;
  gRipOutcome.Files.push_back(o.FullPath);

  Log(job, FormatText(GetText(kTextRippingTrack), {row + 1, std::string(o.FileName)}), kLogTrackHeading);
  if (job.FrontEnd.ShowFileName) job.FrontEnd.ShowFileName(o.FileName);
  C().TrackStart = TickCount();
  C().TrackLength = static_cast<uint32_t>(length);
  C().TrackStartSector = start;
  C().GraphIndex = static_cast<uint32_t>(position);
  SetTimer(job, true);

  float gain = 1.0f;
  if (job.S.Normalize)
    if (int error = ScanPass(job, start, static_cast<uint32_t>(length), &gain)) return error;
  if (job.Paranoia) {
    gParanoiaGraphs[static_cast<size_t>(position)] = std::make_unique<ParanoiaGraph>();
    Log(job, "", GraphLogType(position));
  }
  job.FrontEnd.Log->AppendLogLine(GetText(kTextZeroStatus), kLogLiveStatus);
  if (int error = MainPass(job, start, static_cast<uint32_t>(length), job.S.Normalize != 0, gain)) return error;

  job.TrackOpen = false;
  if (!job.Module->Close()) return kErrorClose;
  SetTimer(job, false);
  FinishStatusLine(job);

  if (job.Playlist) {
    if (job.S.ExtM3U) std::fprintf(job.Playlist.get(), "#EXTINF:%d,%s - %s\n", length / 75, Text(job, 1), Text(job, 0));
    std::fprintf(job.Playlist.get(), "%s\n", o.FileName);
  }
  if (job.SfvCreated && !AddSfvFile(job.Sfv, position, o.FullPath, o.FileName)) return kErrorSfvCreate;
  if (Cancelled()) {
    Log(job, GetText(kTextCanceledByUser), kLogError);
    job.Cancelled = true;
    return 0;
  }
  Log(job, FormatText(GetText(kTextTrackRipped), {row + 1}), kLogSuccess);
  return 0;
}

// A system error of the drive layer comes before the job's own message, as its cause.
void ShowPendingDriveError() {
  if (int code = TakePassThroughError()) ShowPassThroughError(code);
}

void ErrorProcedure(Job& job, int error) {
  SetTimer(job, false);
  JobLog& log = *job.FrontEnd.Log;
  if (LogLineKind(log.LineType(log.LineCount() - 1)) == kLogLiveStatus) FinishStatusLine(job);
  ShowPendingDriveError();
  ShowError(error);
  Log(job, GetText(kTextProcessCanceled), kLogError);
  if (job.TrackOpen) {
    job.TrackOpen = false;
    job.Module->Close();
  }
  gRipOutcome.Error = error;
}

void EndJob(Job& job) {
  job.Paranoia.reset();
  job.Texts.reset();
  job.Buffer.reset();
  // Files whose last lines never reached the disc are reported, unless the job already failed.
  if (job.SfvCreated && !CloseSfv(job.Sfv) && !gRipOutcome.Error) ErrorProcedure(job, kErrorSfvCreate);
  if (job.Playlist && std::fclose(job.Playlist.release()) != 0 && !gRipOutcome.Error)
    ErrorProcedure(job, kErrorPlaylist);
  RestoreDriveAfterJob(job.S);
  ShowPendingDriveError();
}

}  // namespace

RipPlan MakeRipPlan() {
  RipPlan plan{gSettings, gToc, gTrackList};
  plan.Rows.SetObserver(nullptr);
  return plan;
}

int RipThread(const RipPlan& plan, const RipFrontEnd& frontEnd) {
  gRipOutcome = RipOutcome{};
  Job job(plan, frontEnd);
  SetModuleSettings(&job.S);
  int error = StartJob(job);
  if (!error) error = PrepareReading(job);
  int position = 0;
  for (int row = job.Rows.NextSelected(-1); !error && !job.Cancelled && row != -1;
       row = job.Rows.NextSelected(row), ++position)
    error = RipRow(job, row, position);
  if (error) ErrorProcedure(job, error);
  EndJob(job);
  SetModuleSettings(nullptr);
  gRipOutcome.Cancelled = job.Cancelled;
  gRipOutcome.Finished = !job.Cancelled && !gRipOutcome.Error;
  gRipOutcome.ReadMethod = job.S.ReadMethod;
  if (frontEnd.JobEnded) frontEnd.JobEnded();
  return 1;
}

bool KeepRipFindings(const RipOutcome& outcome, Settings& settings) {
  if (settings.ReadMethod != -1 || outcome.ReadMethod == -1) return false;
  settings.ReadMethod = outcome.ReadMethod;
  return true;
}

bool StartRipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, std::thread* thread) {
  CancelFlag = 0;
  try {
    *thread = std::thread([plan, &frontEnd] { RipThread(plan, frontEnd); });
  } catch (const std::system_error&) {
    ShowError(kErrorThread);
    return false;
  }
  return true;
}
