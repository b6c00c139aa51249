// The rip job: the selected audio tracks of the track table become output files, one per track,
// through the chosen output module, with an optional playlist and SFV file for the whole job.
// The job runs on its own thread, on a plan of copies, and reports through the front end it is
// given; it never reads the program-wide records that the front end may edit meanwhile.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "config/settings.h"
#include "disc/toc.h"
#include "disc/track_list.h"
#include "rip/rip_job_handle.h"
#include "rip/track_verdict.h"

// What one job rips: copies taken on the front end's thread when the job starts.
struct RipPlan {
  Settings JobSettings;  // OutputDir is the composed output folder; OutModule names the module
  Toc JobToc;
  TrackList Rows;  // every row with its texts and selection, without an observer
};

// The plan of the program-wide gSettings, gToc and gTrackList as they stand now. Call it on the
// thread that owns them (the user-interface thread).
RipPlan MakeRipPlan();

// What the rip thread tells the front end beyond its job handle. The thread keeps its own copy;
// every callback runs on the rip thread, and a front end forwards to its own thread as it needs.
struct RipFrontEnd {
  std::function<void(const std::string&)> ShowFileName;  // the current output file's name
  std::function<void(bool)> SetRefreshTimer;             // on while a track is being ripped
  std::function<void(const RipTrackResult&)> TrackDone;  // a track has its verdict (also a failed one)
  std::function<void()> JobEnded;                        // the very last action of a job
};

// What a front end keeps of a job that has ended: a read method it detected while settings had
// none. True when settings changed.
bool KeepRipFindings(const RipOutcome& outcome, Settings& settings);

// The rip thread's body: runs one job on the plan with the module that plan.JobSettings.OutModule
// names, reporting through job, sets its outcome, then calls JobEnded. Returns 1.
int RipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, const std::shared_ptr<RipJobHandle>& job);

// Starts RipThread on a new thread with its own copies of the plan and the front end and a share
// of job (a fresh handle: not cancelled). Shows error 7 and returns false when the thread cannot
// be created.
bool StartRipThread(const RipPlan& plan, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
                    std::thread* thread);
