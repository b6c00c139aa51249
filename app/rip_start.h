// A rip as a front end starts it: the job on a plan of the program's records as they stand, its
// output folder composed from the base folder and the folder template into that plan.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "rip/rip_job.h"

// Starts the job on a plan of gSettings, gToc and gTrackList whose folder PrepareJobFolder composed
// from base (when not empty, else BaseOutDir; an empty one stands for the current folder), reporting
// through job; the program's records keep their folders. *folder (when given) gets the job's
// folder. Returns 0, or the error number it has shown: 9 when the folder is refused, 7 when the
// thread cannot be made. Call it on the user-interface thread.
int StartRip(const std::string& base, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
             std::thread* thread, std::string* folder = nullptr);
