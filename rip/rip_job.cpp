#include "rip/rip_job.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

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
#include "rip/read_offset.h"
#include "rip/sector_reading.h"
#include "rip/track_checks.h"
#include "rip/track_judgement.h"
#include "rip/verdict_text.h"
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
  };
  return hooks;
}

// Job start steps 9 to 13; 0 or an error number.
int PrepareReading(Job& job) {
  job.Module = OutputModuleNamed(job.S.OutModule);
  if (!job.Module) return kErrorOutputModule;
  if (std::strcmp(job.Module->DisplayName, job.S.OutModule) != 0) {
    // A saved choice whose library is gone: the job goes on, but never in silence.
    Log(job,
        FormatText("The output module \"%s\" is not available; the tracks are written with \"%s\" instead.",
                   {job.S.OutModule, job.Module->DisplayName}),
        kLogError);
    SetTextField(job.S.OutModule, job.Module->DisplayName);  // the rip log names what was used
  }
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

// What a track's reads showed, gathered while it is ripped.
struct TrackRun {
  explicit TrackRun(TrackProof copy) : Copy(std::move(copy)) {}
  TrackProof Copy;   // the read kept in the file
  ArTrackResult Ar;  // the database's judgement of it
  bool CopyByParanoia = false;
  bool HasTest = false;  // a second whole read to compare with
  uint32_t TestCrc = 0;
  TrackChecks Checks;              // faults and gaps found beyond the checksums
  std::vector<std::string> Notes;  // repairs that left the copy exact
};

bool Confirmed(const Job& job, const ArTrackResult& ar) {
  return ar.Status == ArStatus::Matched && uint32_t(ar.Confidence) >= job.S.AccurateRipConfidence;
}

// Verified mode: a track the database does not confirm, whose fast read failed, or whose edge
// sectors (outside the database's checksum) read differently a second time, is read again through
// the Paranoia reader, which replaces the fast read; the two reads are compared. 0 or an error
// number.
int ReadAgainInParanoiaMode(Job& job, int row, int position, int32_t start, int32_t length, const std::string& name,
                            bool fastFailed, TrackRun* run) {
  TrackProof second = NewTrackProof(job.Proof, row, static_cast<uint32_t>(length));
  job.UseParanoia = true;
  const int error = ReadTrack(job, row, position, start, length, name, &second);
  job.UseParanoia = false;
  if (error || CancelledTrack(job, row, length)) return error;
  if (!fastFailed) {
    char crcs[64];
    std::snprintf(crcs, sizeof crcs, "%08X, Paranoia read %08X", run->Copy.Crc(), second.Crc());
    Log(job,
        std::string(second.Crc() == run->Copy.Crc() ? "The reads agree: fast read " : "The reads differ: fast read ") +
            crcs,
        kLogInfo);
    run->HasTest = true;
    run->TestCrc = run->Copy.Crc();
    // AccurateRip leaves the disc's edge sectors out, so a match there does not vouch for them.
    if (HasDiscEdge(job, row) && DiscEdge(job, row, second) != DiscEdge(job, row, run->Copy))
      run->Checks.Faults.push_back(DiscEdgeName(job, row) + " (outside AccurateRip) read differently twice");
  }
  run->Copy = second;
  run->CopyByParanoia = true;
  run->Ar = JudgeTrack(job.Proof, row, run->Copy);
  return 0;
}

// Reads the track into its file in the job's mode and takes every look at it that the mode
// affords; 0 or an error number.
int ReadAndCheck(Job& job, int row, int position, int32_t start, int32_t length, const std::string& name,
                 TrackRun* run) {
  const uint64_t silenced = job.Offset ? job.Offset->SilencedSamples() : 0;
  int error = ReadTrack(job, row, position, start, length, name, &run->Copy);
  const bool verified = job.S.RipMode == 3;
  const bool fastFailed = verified && error == kErrorRead && job.ReadErrorAt >= 0;
  if (fastFailed) {
    // The fast read stops at the bad sector; the Paranoia reader may still read it.
    Log(job,
        FormatText("Track %d: read error at %s in the fast read; reading it again in Paranoia mode.",
                   {row + 1, TrackTime(job.ReadErrorAt, start)}),
        kLogInfo);
    job.TrackOpen = false;
    job.Module->Close();
    error = 0;
  }
  if (error || CancelledTrack(job, row, length)) return error;
  run->CopyByParanoia = job.UseParanoia;
  run->Ar = JudgeTrack(job.Proof, row, run->Copy);
  if (verified) {
    std::string why;
    if (!fastFailed && !Confirmed(job, run->Ar))
      why = FormatText("Track %d is not confirmed by AccurateRip; reading it again in Paranoia mode.", {row + 1});
    else if (!fastFailed && HasDiscEdge(job, row) && !EdgeReadsTheSame(job, row, start, run->Copy))
      why = FormatText(
          "Track %d: %s (outside AccurateRip) read differently a second time; reading it again in "
          "Paranoia mode.",
          {row + 1, DiscEdgeName(job, row)});
    if (!why.empty()) Log(job, why, kLogInfo);
    if (fastFailed || !why.empty())
      if ((error = ReadAgainInParanoiaMode(job, row, position, start, length, name, fastFailed, run))) return error;
    if (job.Cancelled) return 0;
    if (fastFailed) run->Checks.Faults.clear();
  }
  if (run->CopyByParanoia) {
    const TrackReadReport report = ParanoiaReadReport(*job.Paranoia, start, length);
    run->Checks.Faults.insert(run->Checks.Faults.end(), report.Faults.begin(), report.Faults.end());
    run->Notes = report.Notes;
    CheckAlignment(job, start, run->Copy, &run->Checks);
  }
  if (fastFailed)
    run->Notes.push_back("The fast read failed at " + TrackTime(job.ReadErrorAt, start) +
                         "; the copy is the Paranoia read alone");
  // Without a second read of them, the disc's edge sectors rest on one read even when the rest
  // matches the database.
  const bool edgeReadTwice = verified && !fastFailed;
  if (HasDiscEdge(job, row) && run->Ar.Status == ArStatus::Matched && !edgeReadTwice)
    run->Checks.NotCovered.push_back(DiscEdgeName(job, row) + " lie outside AccurateRip's checksum and were read once");
  NoteSilencedEdges(job, row, start, length, silenced, &run->Checks);
  return 0;
}

// A track's result goes to the front end and, as its verdict line, to the log; the line's type
// carries the result's index, so that a front end draws it from the result itself.
void PublishResult(Job& job, const RipTrackResult& result) {
  const size_t index = job.Handle->AddTrack(result);
  Log(job, VerdictLine(result), VerdictLogType(index));
  if (job.FrontEnd.TrackDone) job.FrontEnd.TrackDone(result);
}

// The track's verdict from what was checked, in its log entry and for the front end.
void JudgeAndPublish(Job& job, TrackRun& run, RipLogTrack& entry) {
  TrackChecks& checks = run.Checks;
  checks.ArAnswered = entry.ArChecked;
  checks.Ar = run.Ar;
  checks.HasTestCrc = run.HasTest;
  checks.CopyCrc = entry.CopyCrc;
  checks.TestCrc = run.TestCrc;
  RipTrackResult result;
  result.Number = entry.Number;
  result.File = entry.File;
  result.Verdict = JudgeVerdict(checks, &result.Reasons);
  result.AccurateRip = job.Proof.Lookup ? (entry.ArChecked ? DescribeArResult(run.Ar) : job.Proof.Log.AccurateRip)
                                        : std::string("not asked");
  result.CopyCrc = entry.CopyCrc;
  result.HasTestCrc = run.HasTest;
  result.TestCrc = run.TestCrc;
  entry.Status = VerdictWord(result.Verdict);
  entry.Reasons = result.Reasons;
  PublishResult(job, result);
}

// What the log and the cue sheet keep of a finished track, with its verdict.
void RecordTrack(Job& job, int row, TrackRun& run) {
  const OutputJob& o = job.Output;
  RipLogTrack entry;
  entry.Number = job.TocCopy.TrackNumber(row);
  entry.File = o.FileName;
  entry.PeakPercent = run.Copy.PeakPercent();
  entry.CopyCrc = run.Copy.Crc();
  entry.HasTestCrc = run.HasTest;
  entry.TestCrc = run.TestCrc;
  entry.Reread = run.CopyByParanoia && job.S.RipMode == 3;
  entry.Problems = run.Notes;
  entry.ArChecked = job.Proof.Answer.Status == ArLookupStatus::Found;
  entry.Ar = run.Ar;
  entry.Ok = true;  // written whole; the verdict says whether it is exact
  if (job.Proof.Lookup)
    Log(job, "AccurateRip: " + (entry.ArChecked ? DescribeArResult(run.Ar) : job.Proof.Log.AccurateRip), kLogInfo);
  JudgeAndPublish(job, run, entry);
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
  job.TrackNumber = 0;  // recorded
}

// A track that ends without a file: the reason goes to its result and its log entry.
void RecordFailedTrack(Job& job, int number, const std::string& reason) {
  RipTrackResult result;
  result.Number = number;
  result.Verdict = TrackVerdict::Failed;
  result.Reasons.push_back(reason);
  result.AccurateRip = job.Proof.Lookup ? job.Proof.Log.AccurateRip : std::string("not asked");
  RipLogTrack entry;
  entry.Number = result.Number;
  entry.Status = VerdictWord(result.Verdict);
  entry.Reasons = result.Reasons;
  job.Proof.Log.Tracks.push_back(entry);
  PublishResult(job, result);
  if (job.TrackNumber == number) job.TrackNumber = 0;
}

// The error that ended the job at its current track, on one line: the message's first line, then
// the place or file and the system's reason behind it.
std::string ErrorReason(const Job& job, int error) {
  if (!job.Refusal.empty()) return job.Refusal;
  const std::string message = ErrorText(error);
  const std::string detail = job.ErrorDetail.empty() ? job.Files.Detail : job.ErrorDetail;
  return message.substr(0, message.find('\n')) + (detail.empty() ? "" : " (" + detail + ")");
}

// Every selected audio track from row on, which a stopped job never reached, ends as failed too,
// so that the job's results account for the whole selection.
void RecordTracksNotReached(Job& job, int row, const std::string& why) {
  for (; row != -1; row = job.Rows.NextSelected(row))
    if (!IsDataTrack(job.TocCopy, row)) RecordFailedTrack(job, job.TocCopy.TrackNumber(row), "not ripped: " + why);
}

// Every audio track of the disc's middle, the track's own first: where a read method is looked
// for. A silent track says nothing about a method, so the others follow.
std::vector<uint32_t> DetectionSectors(const Job& job, int row) {
  std::vector<uint32_t> sectors;
  for (int i = 0; i < job.TocCopy.TrackCount(); ++i) {
    const int r = (row + i) % job.TocCopy.TrackCount();
    if (IsDataTrack(job.TocCopy, r)) continue;
    int32_t start, length;
    TrackExtent(job.TocCopy, r, &start, &length);
    sectors.push_back(static_cast<uint32_t>(start + length / 2));
  }
  return sectors;
}

// One selected row; 0 or an error number.
int RipRow(Job& job, int row, int position) {
  if (IsDataTrack(job.TocCopy, row)) {
    Log(job, FormatText(GetText(kTextSkippingDataTrack), {row + 1}), kLogInfo);
    return 0;
  }
  int32_t start, length;
  TrackExtent(job.TocCopy, row, &start, &length);
  job.TrackNumber = job.TocCopy.TrackNumber(row);  // until the track is recorded
  if (!EnsureReadMethod(job.S, DetectionSectors(job, row))) return kErrorRead;

  OutputJob& o = job.Output;
  o.TrackIndex = static_cast<uint8_t>(row);
  o.DataBytes = static_cast<uint32_t>(length) * kSectorBytes;
  FillTexts(job, row);
  bool shortened = false;
  if (!BuildName(job.Rows, job.S, row, job.S.FilenameFmt, o.FileName, FileNameRoom(job), &shortened))
    return kErrorOutputModule;
  const std::string name = o.FileName;
  if (shortened) Log(job, "The name was too long for the file system and was shortened: " + name, kLogInfo);

  TrackRun run(NewTrackProof(job.Proof, row, static_cast<uint32_t>(length)));
  if (int error = ReadAndCheck(job, row, position, start, length, name, &run)) {
    if (error == kErrorRead && job.ReadErrorAt >= 0) {
      const std::string where = FormatText("track %d at %s", {row + 1, TrackTime(job.ReadErrorAt, start)});
      job.ErrorLine = "Read error in " + where + " (sector " + std::to_string(job.ReadErrorAt) + ").";
      job.ErrorDetail = where;
    }
    return error;
  }
  if (job.Cancelled) {
    RecordFailedTrack(job, job.TrackNumber, "cancelled");
    return 0;
  }
  if (int error = KeepTrackFile(job.Files, job.PartialFile, o, &job.Outcome.Files)) return error;
  job.PartialFile = {};
  RecordTrack(job, row, run);

  if (int error = ListTrack(job.Files, job.S, o, position, length)) return error;
  if (Cancelled(job)) {
    Log(job, GetText(kTextCanceledByUser), kLogError);
    job.Cancelled = true;
  }
  return 0;
}

// A system error of the drive layer comes before the job's own message, as its cause.
void ShowPendingDriveError() {
  if (int code = TakePassThroughError()) ShowPassThroughError(code);
}

// notReached: the first selected row the job did not reach (-1: none); tracksStarted: whether the
// error came after the job's start.
void ErrorProcedure(Job& job, int error, int notReached = -1, bool tracksStarted = true) {
  SetTimer(job, false);
  JobLog& log = job.Handle->Log;
  if (LogLineKind(log.LineType(log.LineCount() - 1)) == kLogLiveStatus) FinishStatusLine(job);
  if (!job.ErrorLine.empty()) Log(job, job.ErrorLine, kLogError);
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
  if (job.TrackNumber) RecordFailedTrack(job, job.TrackNumber, ErrorReason(job, error));
  RemovePartialFile(job);
  RecordTracksNotReached(job, notReached,
                         tracksStarted ? "the job ended at an error in an earlier track" : ErrorReason(job, error));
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
  SetModuleDisc(&job.Rows.Record());
  SetPlugInTrackCount(static_cast<uint32_t>(job.TocCopy.TrackCount()));
  TakeModuleFailureDetail();  // nothing from an earlier job
  int error = CheckNames(job);
  if (!error) error = StartJob(job);
  if (!error) error = PrepareReading(job);
  int position = 0, row = -1;
  for (row = job.Rows.NextSelected(-1); !error && !job.Cancelled && row != -1;
       row = job.Rows.NextSelected(row), ++position)
    error = RipRow(job, row, position);
  if (error) ErrorProcedure(job, error, row, position > 0);
  if (job.Cancelled) RecordTracksNotReached(job, row, "the job was cancelled");
  EndJob(job);
  SetModuleSettings(nullptr);
  SetModuleDisc(nullptr);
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
