// The state of one rip job and the passes that read a track into its file. Internal to the rip
// job (rip_job.cpp and track_passes.cpp); front ends use rip_job.h.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "config/settings.h"
#include "disc/toc.h"
#include "disc/track_list.h"
#include "joblog/job_log.h"
#include "output/include/brindleworth_plugin.h"
#include "rip/job_files.h"
#include "rip/job_proof.h"
#include "rip/paranoia_reader.h"
#include "rip/progress.h"
#include "rip/read_offset.h"
#include "rip/rip_job.h"
#include "rip/track_proof.h"

namespace ripjob {

constexpr size_t kTextBufferSize = BW_OUTPUT_TEXT_SIZE;

// Everything one job owns; released when the job ends, whichever way.
struct Job {
  Job(const RipPlan& plan, const RipFrontEnd& f, std::shared_ptr<RipJobHandle> h)
      : S(plan.JobSettings), TocCopy(plan.JobToc), Rows(plan.Rows), FrontEnd(f), Handle(std::move(h)) {}
  Settings S;  // the job's own settings: it adds the folder's "/" and may detect ReadMethod
  const Toc& TocCopy;
  const TrackList& Rows;
  const RipFrontEnd& FrontEnd;
  std::shared_ptr<RipJobHandle> Handle;  // the front end's view of the job, shared with it
  RipOutcome Outcome;                    // handed to the handle as the job ends
  OutputJob Output{};
  std::unique_ptr<std::array<char, kTextBufferSize>[]> Texts;  // Title Artist Album Year Genre Comment
  std::unique_ptr<uint8_t[]> Buffer;                           // ReadAheadSlots chunks of MaxChunk sectors
  uint32_t MaxChunk = 1;
  uint32_t ReadAheadSlots = 2;
  JobFiles Files;
  JobProof Proof;
  std::unique_ptr<OffsetReader> Offset;  // fast reads shifted by the drive's read offset
  const OutputModule* Module = nullptr;
  ParanoiaReaderPtr Paranoia;
  std::shared_ptr<ParanoiaGraph> Graph;  // the graph of the track being read in Paranoia mode
  bool UseParanoia = false;              // the pass now running reads through the Paranoia reader
  bool TrackOpen = false;
  TrackFile PartialFile;    // a track's file from its Open until it is kept; removed if abandoned
  std::string Refusal;      // why the job's names were refused before it started
  std::string ErrorDetail;  // the file and the system's reason behind the job's error, when known
  std::string ErrorLine;    // a line of its own for the log: where the error happened
  bool Cancelled = false;
  bool MadeFolder = false;   // the job made its output folder, so an empty one is not the user's
  int32_t ReadErrorAt = -1;  // the sector where the last pass's read failed, -1 for none
  int TrackNumber = 0;       // the disc's number of the track being ripped
};

inline RipCounters& C(Job& job) { return job.Handle->Counters; }

inline void Log(Job& job, const std::string& text, uint32_t type) { job.Handle->Log.AddLogLine(text, type); }

inline void SetTimer(Job& job, bool on) {
  if (job.FrontEnd.SetRefreshTimer) job.FrontEnd.SetRefreshTimer(on);
}

inline bool Cancelled(const Job& job) { return job.Handle->CancelRequested(); }

inline char* Text(Job& job, int i) { return job.Texts[i].data(); }

inline size_t FileNameRoom(const Job& job) {
  return sizeof job.Output.FullPath - static_cast<size_t>(job.Output.FileName - job.Output.FullPath);
}

// Replaces the live status line by the track's final status.
inline void FinishStatusLine(Job& job) {
  job.Handle->Log.DeleteLastLine();
  job.Handle->Log.AppendLogLine(FormatTrackStatus(C(job), TickCount()), kLogStatus);
}

// The file of the track being ripped is removed, and so is its mention in the job's outcome.
void RemovePartialFile(Job& job);
// A fast read, shifted by the drive's read offset when it has one.
bool ReadFast(Job& job, int32_t lba, uint32_t count, uint8_t* buffer);
// Opens the track's file (name without extension), reads the track into it in the pass's mode
// (scan pass first when normalising) and closes it, feeding proof; 0 or an error number.
int ReadTrack(Job& job, int row, int position, int32_t start, int32_t length, const std::string& name,
              TrackProof* proof);
// True, after removing the file and logging it, when a cancel cut the pass that just ended short.
bool CancelledTrack(Job& job, int row, int32_t length);
// A position inside the track that starts at start, as m:ss.ff.
std::string TrackTime(int32_t sector, int32_t start);

}  // namespace ripjob
