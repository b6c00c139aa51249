// The state of one rip job as its front end sees it: the job log, cancel, the progress counters,
// the Paranoia graphs, each finished track's result and the job's outcome. The front end makes it
// and keeps it; the rip thread shares its ownership, so neither outlives what the other reads.
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "joblog/job_log.h"
#include "rip/paranoia_graph.h"
#include "rip/progress.h"
#include "rip/track_verdict.h"

// How a job ended; complete once the job has ended.
struct RipOutcome {
  bool Finished = false;  // ran through every selected row without error or cancel
  bool Cancelled = false;
  int Error = 0;                   // the error number that ended the job, 0 for none
  std::vector<std::string> Files;  // every file the job created, in the order it made them
  // The read method the job used: the plan's, or the one it detected when the plan had none (-1);
  // the front end keeps a detected one in its settings.
  int32_t ReadMethod = -1;
  std::vector<RipTrackResult> Tracks;  // every track the job finished or failed, in rip order
};

class RipJobHandle {
 public:
  JobLog Log;
  RipCounters Counters;  // written by the rip thread, read by the front end's refresh timer

  // Asks the job to stop after its current chunk (also from a signal handler: a lock-free store).
  void Cancel() { cancel_.store(1, std::memory_order_relaxed); }
  bool CancelRequested() const { return cancel_.load(std::memory_order_relaxed) != 0; }

  // One graph per position among the selected rows, made as each track's Paranoia read starts;
  // null for a position without one.
  std::shared_ptr<const ParanoiaGraph> Graph(int position) const;
  // The rip thread: a job of count selected rows starts; every graph is forgotten.
  void ResetGraphs(size_t count);
  // The rip thread: a new, blank graph for position, which it then paints.
  std::shared_ptr<ParanoiaGraph> NewGraph(int position);

  // The rip thread: a track has its result; its index among the results.
  size_t AddTrack(const RipTrackResult& track);
  // The results so far, in rip order.
  std::vector<RipTrackResult> Tracks() const;

  // The rip thread, as the job ends; the tracks stay those added with AddTrack.
  void SetOutcome(RipOutcome outcome);
  // How the job ended; meaningful once the front end was told it has ended.
  RipOutcome Outcome() const;

 private:
  std::atomic<int> cancel_{0};
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ParanoiaGraph>> graphs_;
  RipOutcome outcome_;
};
