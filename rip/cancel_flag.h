// Set by the front end when the user cancels a job (and once the job has ended); read by the rip
// thread after each chunk and each track, and by the Paranoia read function.
#pragma once
#include <atomic>

extern std::atomic<int> CancelFlag;
