// What the Paranoia reader met, kept by the disc's sector (after read-offset correction, as the
// library counts): sectors no read could deliver, places the library gave up verifying, repairs.
// The library reads well past the track it is asked for, so what it meets belongs to the track
// that holds the sector, whichever track was being read at the time. Noted on the thread that
// reads, reported on the rip thread.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// What the reader met in one track, as lines for the log and the track's verdict; positions are
// times inside the track (m:ss.ff).
struct TrackReadReport {
  // The copy is known or suspected not to be exact there: "2 sectors unreadable at
  // 0:07.73-0:07.74 (silence in the file)", "Paranoia gave up verifying at 0:01.25".
  std::vector<std::string> Faults;
  // Repairs that left the copy exact: "Paranoia corrections: 12", "Read errors recovered: 3".
  std::vector<std::string> Notes;
};

class ReadEvents {
 public:
  // One event of the paranoia library (its callback codes) at position, in 16-bit samples from
  // the start of the disc.
  void Note(long position, int event);
  // The outcome of one read of count sectors at lba.
  void NoteRead(int32_t lba, int32_t count, bool ok);
  // The library dropped everything it held (a seek): what it meets from lba on is new.
  void ForgetFrom(int32_t lba);
  // What lies in the track of length sectors at start. Where the library gives up, it fills a
  // stretch from there on, as long as its read requests (reach sectors): a place that close before
  // the track's start may have reached into it.
  TrackReadReport Report(int32_t start, int32_t length, int32_t reach) const;

 private:
  mutable std::mutex mutex_;
  std::set<int32_t> unreadable_;  // sectors whose every read failed
  std::set<int32_t> recovered_;   // sectors that failed, then read well
  std::set<int32_t> skipped_;     // sectors where the library gave up verifying
  std::map<int32_t, uint32_t> corrections_;
};
