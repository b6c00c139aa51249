// What the reader met on the current track, for the rip log: places the Paranoia reader could not
// read or gave up verifying (suspicious positions) and how often it repaired a read. Noted on the
// thread that reads, taken on the rip thread once the track's reads are over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Forgets the events of the previous track.
void ResetReadEvents();

// One event of the paranoia library (its callback codes) at position, in 16-bit samples from the
// start of the disc.
void NoteReadEvent(long position, int event);

// Whether the reader met places on the current track that it could not read or verify: the copy
// is whole but may not be exact there.
bool ReadMetSuspiciousPositions();

// The log lines for the track that starts at sector trackStart: "Suspicious positions: m:ss.ff,
// m:ss.ff-m:ss.ff" and "Paranoia corrections: N"; none for a clean read.
std::vector<std::string> ReadProblemLines(int32_t trackStart);
