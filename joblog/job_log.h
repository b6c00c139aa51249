// The job log: typed text lines written by the rip thread or the SFV verification, read and drawn
// by a front end. Every operation takes the log's own lock, so any thread may write while the
// user-interface thread reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The low 16 bits of a line's type; for kLogParanoiaGraph the high 16 bits hold the track's
// position among the selected rows, for kLogVerdict the index of the track's result.
enum JobLogType : uint32_t {
  kLogInfo = 1,           // heading of a skipped data track; an information line
  kLogTrackHeading = 2,   // heading of a track being ripped
  kLogLiveStatus = 3,     // live status of the track being ripped; drawn from the counters
  kLogSuccess = 4,        // a track that ended successfully, a file that checked Ok
  kLogError = 5,          // a cancelled job or an error
  kLogStatus = 6,         // a fixed status line (a track's final status, the scanning notice)
  kLogParanoiaGraph = 7,  // the Paranoia graph of a track (empty text)
  kLogVerdict = 8,        // a track's verdict; the high 16 bits hold its index among the job's results
};

constexpr uint32_t GraphLogType(int position) { return kLogParanoiaGraph | (static_cast<uint32_t>(position) << 16); }
constexpr uint32_t VerdictLogType(size_t index) { return kLogVerdict | (static_cast<uint32_t>(index) << 16); }
constexpr uint32_t LogLineKind(uint32_t type) { return type & 0xFFFF; }
constexpr int LogLineTrack(uint32_t type) { return static_cast<int>(type >> 16); }

struct JobLogLine {
  std::string Text;
  uint32_t Type = 0;
};

struct JobLogSnapshot {
  std::vector<JobLogLine> Lines;
  int Selected = -1;  // the line the list scrolls to; -1 when none
};

// Called after every change on the thread that made it, outside the log's lock: with the new line
// after an append, with nullptr after a deletion. A GUI schedules a repaint; a CLI prints.
using JobLogObserver = std::function<void(const JobLogLine* added)>;

class JobLog {
 public:
  // Appends a line and makes it the selected one, so that the list scrolls to it.
  void AddLogLine(const std::string& text, uint32_t type);
  // Appends a line without moving the selection.
  void AppendLogLine(const std::string& text, uint32_t type);
  // Deletes the last line, if there is one.
  void DeleteLastLine();
  int LineCount() const;
  // The type of line index; 0 when there is no such line.
  uint32_t LineType(int index) const;
  JobLogSnapshot Snapshot() const;
  void SetObserver(JobLogObserver observer);

 private:
  void Append(const std::string& text, uint32_t type, bool select);
  mutable std::mutex lock_;
  JobLogSnapshot log_;
  JobLogObserver observer_;
};
