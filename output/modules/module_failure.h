// What a module can say about its last failure beyond the error number (an
// encoder's exit status and the last lines it wrote), for the job log. Written
// and read on the rip thread.
#pragma once
#include <string>
#include <vector>

// Replaces the lines of the last failure.
void SetModuleFailureDetail(std::vector<std::string> lines);
// The lines of the last failure, emptied by the call.
std::vector<std::string> TakeModuleFailureDetail();
