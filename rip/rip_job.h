// The rip job: the selected audio tracks of the track table become output files, one per track,
// through the current output module, with an optional playlist and SFV file for the whole job.
// The job runs on its own thread and reports through the front end it is given.
#pragma once
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rip/cancel_flag.h"
#include "joblog/job_log.h"

// What the rip thread needs of the front end that shows the job. Every callback runs on the rip
// thread; a front end forwards to its own thread as it needs.
struct RipFrontEnd {
  JobLog* Log = nullptr;                                 // the job log (required)
  std::function<void(const std::string&)> ShowFileName;  // the current output file's name
  std::function<void(bool)> SetRefreshTimer;             // on while a track is being ripped
  std::function<void()> JobEnded;                        // the very last action of a job
};

// How the last job ended; written by the rip thread, read once it has ended.
struct RipOutcome {
  bool Finished = false;           // ran through every selected row without error or cancel
  bool Cancelled = false;
  int Error = 0;                   // the error number that ended the job, 0 for none
  std::vector<std::string> Files;  // every file the job created, in the order it made them
};
extern RipOutcome gRipOutcome;

// The rip thread's body: runs one job with the current settings, Toc, track table and output
// module, then calls JobEnded. Returns 1.
int RipThread(const RipFrontEnd& frontEnd);

// Clears CancelFlag and starts RipThread on a new thread. Shows error 7 and returns false when the
// thread cannot be created.
bool StartRipThread(const RipFrontEnd& frontEnd, std::thread* thread);
