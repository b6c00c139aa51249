#include "rip/read_events.h"

#include <cdda_interface.h>
#include <cdda_paranoia.h>

#include <cstdio>

namespace {

constexpr long kSamplesPerSector = 1176;  // 16-bit samples: 2352 bytes / 2
constexpr size_t kMostRanges = 20;        // a badly damaged track must not flood the log

// Sectors into the track as m:ss.ff; the library reads a little around a track, and what it met
// just before the start is shown at the start.
std::string Msf(long sectors) {
  if (sectors < 0) sectors = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", sectors / 4500, sectors / 75 % 60, sectors % 75);
  return text;
}

}  // namespace

void ReadEvents::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  suspicious_.clear();
  corrections_ = 0;
}

void ReadEvents::Note(long position, int event) {
  std::lock_guard<std::mutex> lock(mutex_);
  switch (event) {
    case PARANOIA_CB_READERR:
    case PARANOIA_CB_SKIP: suspicious_.insert(position / kSamplesPerSector); break;
    case PARANOIA_CB_FIXUP_EDGE:
    case PARANOIA_CB_FIXUP_ATOM:
    case PARANOIA_CB_FIXUP_DROPPED:
    case PARANOIA_CB_FIXUP_DUPED:
    case PARANOIA_CB_REPAIR:
    case PARANOIA_CB_SCRATCH: ++corrections_; break;
    default: break;
  }
}

bool ReadEvents::MetSuspiciousPositions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !suspicious_.empty();
}

std::vector<std::string> ReadEvents::ProblemLines(int32_t trackStart) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> lines;
  if (!suspicious_.empty()) {
    // Neighbouring sectors make one range.
    std::string text;
    size_t ranges = 0;
    for (auto it = suspicious_.begin(); it != suspicious_.end();) {
      const long first = *it;
      long last = first;
      while (++it != suspicious_.end() && *it == last + 1) last = *it;
      if (++ranges > kMostRanges) continue;
      text += (text.empty() ? "" : ", ") + Msf(first - trackStart);
      if (last != first) text += "-" + Msf(last - trackStart);
    }
    if (ranges > kMostRanges) text += " and " + std::to_string(ranges - kMostRanges) + " more";
    lines.push_back("Suspicious positions: " + text);
  }
  if (corrections_) lines.push_back("Paranoia corrections: " + std::to_string(corrections_));
  return lines;
}
