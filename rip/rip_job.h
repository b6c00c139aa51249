// The rip job: the selected audio tracks of the track table become output files, one per track,
// through the chosen output module, with an optional playlist and SFV file for the whole job.
// The job runs on its own thread, on a plan of copies, and reports through the front end it is
// given; it never reads the program-wide records that the front end may edit meanwhile.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "disc/toc.h"
#include "disc/track_list.h"
#include "joblog/job_log.h"
#include "rip/cancel_flag.h"

// What one job rips: copies taken on the front end's thread when the job starts.
struct RipPlan {
  Settings JobSettings;  // OutputDir is the composed output folder; OutModule names the module
  Toc JobToc;
  TrackList Rows;  // every row with its texts and selection, without an observer
};

// The plan of the program-wide gSettings, gToc and gTrackList as they stand now. Call it on the
// thread that owns them (the user-interface thread).
RipPlan MakeRipPlan();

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
  bool Finished = false;  // ran through every selected row without error or cancel
  bool Cancelled = false;
  int Error = 0;                   // the error number that ended the job, 0 for none
  std::vector<std::string> Files;  // every file the job created, in the order it made them
  // The read method the job used: the plan's, or the one it detected when the plan had none (-1);
  // the front end keeps a detected one in its settings.
  int32_t ReadMethod = -1;
  // Each finished track's AccurateRip result (track row + 1, the result as a line), when the job
  // asked the database.
  std::vector<std::pair<int, std::string>> AccurateRip;
};
extern RipOutcome gRipOutcome;

// What a front end keeps of a job that has ended: a read method it detected while settings had
// none. True when settings changed.
bool KeepRipFindings(const RipOutcome& outcome, Settings& settings);

// The rip thread's body: runs one job on the plan with the module that plan.JobSettings.OutModule
// names, then calls JobEnded. Returns 1.
int RipThread(const RipPlan& plan, const RipFrontEnd& frontEnd);

// Clears CancelFlag and starts RipThread on a new thread with its own copy of the plan. Shows
// error 7 and returns false when the thread cannot be created.
bool StartRipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, std::thread* thread);
