// What the reader met on the current track, for the rip log: places the Paranoia reader could not
// read or gave up verifying (suspicious positions) and how often it repaired a read. Noted on the
// thread that reads, taken on the rip thread once the track's reads are over.
#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ReadEvents {
 public:
  // Forgets the events of the previous track.
  void Reset();

  // One event of the paranoia library (its callback codes) at position, in 16-bit samples from
  // the start of the disc.
  void Note(long position, int event);

  // Whether the reader met places on the current track that it could not read or verify: the copy
  // is whole but may not be exact there.
  bool MetSuspiciousPositions() const;

  // The log lines for the track that starts at sector trackStart: "Suspicious positions: m:ss.ff,
  // m:ss.ff-m:ss.ff" and "Paranoia corrections: N"; none for a clean read.
  std::vector<std::string> ProblemLines(int32_t trackStart) const;

 private:
  mutable std::mutex mutex_;
  std::set<long> suspicious_;  // sectors from the start of the disc
  uint64_t corrections_ = 0;
};
