#include "rip/rip_job.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <system_error>

#include "config/settings.h"
#include "disc/tracks.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "drive/read_methods.h"
#include "host/host.h"
#include "i18n/format_text.h"
#include "i18n/text.h"
#include "naming/collisions.h"
#include "naming/folders.h"
#include "naming/name.h"
#include "naming/row_text.h"
#include "output/modules/module_failure.h"
#include "output/modules/plugin_host.h"
#include "output/modules/registry.h"
#include "platform/text_util.h"
#include "rip/job_files.h"
#include "rip/job_proof.h"
#include "rip/job_state.h"
#include "rip/normalize.h"
#include "rip/paranoia_graph.h"
#include "rip/paranoia_reader.h"
#include "rip/progress.h"
#include "rip/read_ahead.h"
#include "rip/read_events.h"
#include "rip/read_offset.h"
#include "rip/sector_reading.h"
#include "rip/track_judgement.h"
#include "tags/genre_list.h"

namespace {

using namespace ripjob;

// Every selected audio track's file name, before anything is written: a name that is refused,
// empty, or shared by two tracks (which would overwrite each other) stops the job. 0 or an
// error number.
int CheckNames(Job& job) {
  std::vector<PlannedName> names;
  char name[BW_OUTPUT_PATH_SIZE];
  const size_t room = sizeof name - std::min(sizeof name - 1, std::strlen(job.S.OutputDir) + 1);
  for (int row = job.Rows.NextSelected(-1); row != -1; row = job.Rows.NextSelected(row)) {
    if (IsDataTrack(job.TocCopy, row)) continue;
    if (!BuildName(job.Rows, job.S, row, job.S.FilenameFmt, name, room)) return kErrorOutputModule;
    names.push_back({row + 1, name});
  }
  job.Refusal = CheckTrackNames(names);
  if (!job.Refusal.empty()) return kErrorOutputModule;
  std::vector<std::string> relative;
  for (const PlannedName& planned : names) relative.push_back(planned.Name);
  RemoveStaleFiles(job.S.OutputDir, relative);
  return 0;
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

  C(job).TrackPosition = 0;
  C(job).TrackLength = 0;
  C(job).TrackBytesWritten = 0;
  C(job).JobTotal = total;
  C(job).JobDone = 0;
  C(job).ChunkSize = job.MaxChunk;

  return OpenJobFiles(job.Files, job.Rows, s, o, job.Outcome.Files.size());
}

// The drive's identity, its read offset and the database's answer for the disc.
void StartProof(Job& job) {
  InquiryInfo info{};
  std::string identity = "unknown drive";
  if (Inquiry(job.S.Drive, info))
    identity = std::string(TrimBlanks(info.Vendor)) + " " + std::string(TrimBlanks(info.Product));
  // The ids take the data tracks where the disc has them, before the session-gap correction.
  Toc driveToc;
  if (!ReadToc(job.S.Drive, driveToc.Bytes, 0, 0)) driveToc = Toc{};
  StartJobProof(job.Proof, job.S, job.TocCopy, driveToc, identity);
  if (job.S.CueSheet) job.Proof.Cue.Catalog = ReadMediaCatalog(job.S.Drive);
  if (job.Proof.Lookup) Log(job, "AccurateRip: " + job.Proof.Log.AccurateRip, kLogInfo);
  if (job.Proof.ReadOffset == 0) return;
  job.Offset = std::make_unique<OffsetReader>(
      [&job](int32_t lba, uint32_t count, uint8_t* buffer) { return ReadChunkFast(job.S, lba, count, buffer); },
      job.Proof.ReadOffset, job.Proof.AudioEnd);
  if (job.Paranoia) SetParanoiaReadOffset(*job.Paranoia, job.Offset.get());
  Log(job, "Read offset of " + identity + ": " + job.Proof.Log.ReadOffset, kLogInfo);
}

// What the Paranoia reader reports goes to the track's graph and its log entry; a cancel reaches
// its reads.
ParanoiaHooks ParanoiaEvents(Job& job) {
  ParanoiaHooks hooks;
  hooks.Cancelled = [&job] { return Cancelled(job); };
  hooks.Event = [&job](long position, int event) {
    const RipCounters& c = C(job);
    if (job.Graph)
      PaintGraphBand(*job.Graph, position, event, c.TrackStartSector.load(std::memory_order_relaxed),
                     c.TrackLength.load(std::memory_order_relaxed), c.ChunkSize.load(std::memory_order_relaxed));
    job.Events.Note(position, event);
  };
  return hooks;
}

// Job start steps 9 to 13; 0 or an error number.
int PrepareReading(Job& job) {
  job.Module = OutputModuleNamed(job.S.OutModule);
  if (!job.Module) return kErrorOutputModule;
  StopPlay(job.S.Drive);
  PrepareDriveForJob(job.S);
  job.Handle->ResetGraphs(static_cast<size_t>(job.Rows.SelectedCount()));
  if (job.S.RipMode == 2 || job.S.RipMode == 3) {
    job.S.Drive.SectorsPerRead = job.MaxChunk;
    job.Paranoia = CreateParanoiaReader(job.S, job.TocCopy, ParanoiaEvents(job));
    if (!job.Paranoia) return kErrorBuffers;
  }
  job.UseParanoia = job.S.RipMode == 2;
  StartProof(job);
  C(job).JobStart = TickCount();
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

// Verified mode: a track the database does not confirm is read again through the Paranoia
// reader, which replaces the fast read; the two reads' CRCs are compared. 0 or an error number.
int ReadAgainIfUnconfirmed(Job& job, int row, int position, int32_t start, int32_t length, const std::string& name,
                           TrackProof* proof, ArTrackResult* ar, RipLogTrack* entry) {
  if (job.S.RipMode != 3) return 0;
  if (ar->Status == ArStatus::Matched && uint32_t(ar->Confidence) >= job.S.AccurateRipConfidence) return 0;
  Log(job, FormatText("Track %d is not confirmed by AccurateRip; reading it again in Paranoia mode.", {row + 1}),
      kLogInfo);
  TrackProof second = NewTrackProof(job.Proof, row, static_cast<uint32_t>(length));
  job.UseParanoia = true;
  const int error = ReadTrack(job, row, position, start, length, name, &second);
  job.UseParanoia = false;
  if (error || CancelledTrack(job, row, length)) return error;
  char crcs[64];
  std::snprintf(crcs, sizeof crcs, "%08X, Paranoia read %08X", proof->Crc(), second.Crc());
  Log(job,
      std::string(second.Crc() == proof->Crc() ? "The reads agree: fast read " : "The reads differ: fast read ") + crcs,
      kLogInfo);
  entry->HasTestCrc = true;
  entry->TestCrc = proof->Crc();
  entry->Reread = true;
  *proof = second;
  *ar = JudgeTrack(job.Proof, row, *proof);
  return 0;
}

// The track's verdict from what was checked, in its log entry and for the front end.
void JudgeAndPublish(Job& job, const ArTrackResult& ar, RipLogTrack& entry) {
  TrackChecks checks;
  checks.ArAnswered = entry.ArChecked;
  checks.Ar = ar;
  checks.HasTestCrc = entry.HasTestCrc;
  checks.CopyCrc = entry.CopyCrc;
  checks.TestCrc = entry.TestCrc;
  if (job.Events.MetSuspiciousPositions()) checks.Faults = entry.Problems;
  RipTrackResult result;
  result.Number = entry.Number;
  result.File = entry.File;
  result.Verdict = JudgeVerdict(checks, &result.Reasons);
  result.AccurateRip = job.Proof.Lookup ? (entry.ArChecked ? DescribeArResult(ar) : job.Proof.Log.AccurateRip)
                                        : std::string("not asked");
  result.CopyCrc = entry.CopyCrc;
  result.HasTestCrc = entry.HasTestCrc;
  result.TestCrc = entry.TestCrc;
  entry.Status = VerdictWord(result.Verdict);
  entry.Reasons = result.Reasons;
  job.Handle->AddTrack(result);
  if (job.FrontEnd.TrackDone) job.FrontEnd.TrackDone(result);
}

// What the log and the cue sheet keep of a finished track.
void RecordTrack(Job& job, int row, const TrackProof& proof, const ArTrackResult& ar, RipLogTrack entry) {
  const OutputJob& o = job.Output;
  entry.Number = job.TocCopy.TrackNumber(row);
  entry.File = o.FileName;
  entry.PeakPercent = proof.PeakPercent();
  entry.CopyCrc = proof.Crc();
  entry.ArChecked = job.Proof.Answer.Status == ArLookupStatus::Found;
  entry.Ar = ar;
  entry.Ok = true;  // written whole; the verdict says whether it is exact
  if (job.Proof.Lookup)
    Log(job, "AccurateRip: " + (entry.ArChecked ? DescribeArResult(ar) : job.Proof.Log.AccurateRip), kLogInfo);
  JudgeAndPublish(job, ar, entry);
  job.Proof.Log.Tracks.push_back(entry);
  CueSheetDisc& cue = job.Proof.Cue;
  if (cue.Tracks.empty()) {  // the disc's texts are the first ripped track's
    cue.Title = o.Album;
    cue.Performer = o.Artist;
    cue.Genre = o.Genre;
    cue.Date = o.Year;
    char id[16];
    std::snprintf(id, sizeof id, "%08x", job.Proof.Ids.FreedbId);
    cue.DiscId = id;
  }
  cue.Tracks.push_back({entry.Number, o.FileName, o.Title, o.Artist});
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
  bool shortened = false;
  if (!BuildName(job.Rows, job.S, row, job.S.FilenameFmt, o.FileName, FileNameRoom(job), &shortened))
    return kErrorOutputModule;
  const std::string name = o.FileName;
  if (shortened) Log(job, "The name was too long for the file system and was shortened: " + name, kLogInfo);

  TrackProof proof = NewTrackProof(job.Proof, row, static_cast<uint32_t>(length));
  if (int error = ReadTrack(job, row, position, start, length, name, &proof)) return error;
  if (CancelledTrack(job, row, length)) return 0;
  ArTrackResult ar = JudgeTrack(job.Proof, row, proof);
  RipLogTrack entry;
  if (int error = ReadAgainIfUnconfirmed(job, row, position, start, length, name, &proof, &ar, &entry)) return error;
  if (job.Cancelled) return 0;
  if (int error = KeepTrackFile(job.Files, job.PartialFile, o, &job.Outcome.Files)) return error;
  job.PartialFile = {};
  entry.Problems = job.Events.ProblemLines(start);
  RecordTrack(job, row, proof, ar, entry);

  if (int error = ListTrack(job.Files, job.S, o, position, length)) return error;
  if (Cancelled(job)) {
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
  JobLog& log = job.Handle->Log;
  if (LogLineKind(log.LineType(log.LineCount() - 1)) == kLogLiveStatus) FinishStatusLine(job);
  ShowPendingDriveError();
  if (job.Refusal.empty()) {
    ShowErrorDetail(error, job.ErrorDetail.empty() ? job.Files.Detail : job.ErrorDetail);
  } else {
    Log(job, job.Refusal, kLogError);
    GetHost().ShowMessage(GetText(kTextError), job.Refusal, MessageIcon::Error);
  }
  // What a module said about its failure (an encoder's exit status, its last lines) stays in the log.
  for (const std::string& line : TakeModuleFailureDetail()) Log(job, line, kLogError);
  if (job.TrackOpen) {
    job.TrackOpen = false;
    job.Module->Close();
  }
  if (!job.PartialFile.PartialStem.empty())
    Log(job, "The unfinished file " + job.PartialFile.Path() + " was removed.", kLogError);
  RemovePartialFile(job);
  Log(job, GetText(kTextProcessCanceled), kLogError);
  job.Outcome.Error = error;
}

void EndJob(Job& job) {
  job.Paranoia.reset();
  job.Texts.reset();
  job.Buffer.reset();
  // The log and the cue sheet describe the tracks that were done; a job without one has none.
  if (job.Files.TracksListed > 0 && !WriteProofFiles(job.Proof, job.S, job.Rows, &job.Outcome.Files))
    Log(job, "The rip log or the cue sheet could not be written.", kLogError);
  // Files whose last lines never reached the disc are reported, unless the job already failed.
  if (int error = CloseJobFiles(job.Files, &job.Outcome.Files); error && !job.Outcome.Error) ErrorProcedure(job, error);
  RestoreDriveAfterJob(job.S);
  ShowPendingDriveError();
}

}  // namespace

RipPlan MakeRipPlan() {
  RipPlan plan{gSettings, gToc, gTrackList};
  plan.Rows.SetObserver(nullptr);
  return plan;
}

int RipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, const std::shared_ptr<RipJobHandle>& handle) {
  Job job(plan, frontEnd, handle);
  SetModuleSettings(&job.S);
  SetPlugInTrackCount(static_cast<uint32_t>(job.TocCopy.TrackCount()));
  TakeModuleFailureDetail();  // nothing from an earlier job
  int error = CheckNames(job);
  if (!error) error = StartJob(job);
  if (!error) error = PrepareReading(job);
  int position = 0;
  for (int row = job.Rows.NextSelected(-1); !error && !job.Cancelled && row != -1;
       row = job.Rows.NextSelected(row), ++position)
    error = RipRow(job, row, position);
  if (error) ErrorProcedure(job, error);
  EndJob(job);
  SetModuleSettings(nullptr);
  SetPlugInTrackCount(0);
  job.Outcome.Cancelled = job.Cancelled;
  job.Outcome.Finished = !job.Cancelled && !job.Outcome.Error;
  job.Outcome.ReadMethod = job.S.ReadMethod;
  handle->SetOutcome(std::move(job.Outcome));
  if (frontEnd.JobEnded) frontEnd.JobEnded();
  return 1;
}

bool KeepRipFindings(const RipOutcome& outcome, Settings& settings) {
  if (settings.ReadMethod != -1 || outcome.ReadMethod == -1) return false;
  settings.ReadMethod = outcome.ReadMethod;
  return true;
}

bool StartRipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
                    std::thread* thread) {
  try {
    *thread = std::thread([plan, frontEnd, job = std::move(job)] { RipThread(plan, frontEnd, job); });
  } catch (const std::system_error&) {
    ShowError(kErrorThread);
    return false;
  }
  return true;
}
