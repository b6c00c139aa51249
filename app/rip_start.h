// A rip as a front end starts it: the output folder composed from the base folder and the
// folder template, then the job on a plan of the program's records as they stand.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "rip/rip_job.h"

// base (when not empty) becomes BaseOutDir; an empty BaseOutDir stands for the current folder;
// OutputDir becomes the base with the job's folder name. Then the job starts on a plan of
// gSettings, gToc and gTrackList, reporting through job. Returns 0, or the error number it has shown: 9 when the folder
// name is refused, 7 when the thread cannot be made. Call it on the user-interface thread.
int StartRip(const std::string& base, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
             std::thread* thread);
