/*
 * Collects, under one mutex, the sectors where the Paranoia library reported skips or corrections
 * and where reads failed or later succeeded, all keyed by disc sector. Note and NoteRead fill the
 * sets from the reading thread, ForgetFrom drops everything from a seek's sector on, and Report
 * cuts out one track's part as log lines.
 */
#include "rip/read_events.h"

#include <cdda_interface.h>
#include <cdda_paranoia.h>

#include <cstdio>

namespace {

// A position of 2352 samples falls in sector 2.
constexpr long kSamplesPerSector = 1176;  // 16-bit samples: 2352 bytes / 2
constexpr size_t kMostRanges = 20;        // a badly damaged track must not flood the log

// Sectors into the track as m:ss.ff.
std::string Msf(int32_t sectors) {
  char text[48];
  // 4500 sectors make a minute; 4575 sectors into the track read as 1:01.00.
  std::snprintf(text, sizeof text, "%d:%02d.%02d", sectors / 4500, sectors / 75 % 60, sectors % 75);
  return text;
}

// The sectors of set in [start, start + length) as ranges inside the track ("0:01.00-0:01.02,
// 1:01.03"); *count gets how many sectors.
std::string Ranges(const std::set<int32_t>& set, int32_t start, int32_t length, size_t* count) {
  std::string text;
  size_t ranges = 0;
  *count = 0;
  // Each pass takes one run of consecutive sectors; for {10, 11, 12, 20} at start 10 the text is
  // "0:00.00-0:00.02, 0:00.10" and the count 4.
  for (auto it = set.lower_bound(start); it != set.end() && *it < start + length;) {
    const int32_t first = *it;
    int32_t last = first;
    while (++it != set.end() && *it == last + 1 && *it < start + length) last = *it;
    *count += size_t(last - first + 1);
    // Runs past the twentieth still add to the count and are only summed up as "and N more".
    if (++ranges > kMostRanges) continue;
    text += (text.empty() ? "" : ", ") + Msf(first - start);
    if (last != first) text += "-" + Msf(last - start);
  }
  if (ranges > kMostRanges) text += " and " + std::to_string(ranges - kMostRanges) + " more";
  return text;
}

std::string Sectors(size_t count) { return std::to_string(count) + (count == 1 ? " sector" : " sectors"); }

}  // namespace

void ReadEvents::Note(long position, int event) {
  const auto sector = static_cast<int32_t>(position / kSamplesPerSector);
  std::lock_guard<std::mutex> lock(mutex_);
  switch (event) {
    case PARANOIA_CB_SKIP: skipped_.insert(sector); break;
    case PARANOIA_CB_FIXUP_EDGE:
    case PARANOIA_CB_FIXUP_ATOM:
    case PARANOIA_CB_FIXUP_DROPPED:
    case PARANOIA_CB_FIXUP_DUPED:
    case PARANOIA_CB_REPAIR:
    case PARANOIA_CB_SCRATCH: ++corrections_[sector]; break;
    // Event codes not listed here leave every set unchanged.
    default: break;  // read errors are taken from the reads themselves (NoteRead)
  }
}

void ReadEvents::NoteRead(int32_t lba, int32_t count, bool ok) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int32_t sector = lba; sector < lba + count; ++sector) {
    if (ok) {
      // Only a sector that failed before counts as recovered; a first good read adds nothing.
      if (unreadable_.erase(sector)) recovered_.insert(sector);
    } else {
      unreadable_.insert(sector);
    }
  }
}

void ReadEvents::ForgetFrom(int32_t lba) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Entries before lba stay, so what the library met earlier still reaches its track's report.
  for (std::set<int32_t>* set : {&unreadable_, &recovered_, &skipped_}) set->erase(set->lower_bound(lba), set->end());
  corrections_.erase(corrections_.lower_bound(lba), corrections_.end());
}

TrackReadReport ReadEvents::Report(int32_t start, int32_t length, int32_t reach) const {
  std::lock_guard<std::mutex> lock(mutex_);
  TrackReadReport report;
  size_t count = 0;
  std::string where = Ranges(unreadable_, start, length, &count);
  if (count) report.Faults.push_back(Sectors(count) + " unreadable at " + where + " (silence in the file)");
  where = Ranges(skipped_, start, length, &count);
  if (count) report.Faults.push_back("Paranoia gave up verifying at " + where + " (the copy may differ from there on)");
  // Only whether the text is empty matters here: any unreadable or skipped sector in the reach
  // sectors just before start counts.
  const bool before =
      Ranges(unreadable_, start - reach, reach, &count).size() || Ranges(skipped_, start - reach, reach, &count).size();
  if (before) report.Faults.push_back("Paranoia gave up verifying just before the track (its start may differ)");
  uint64_t corrections = 0;
  for (auto it = corrections_.lower_bound(start); it != corrections_.end() && it->first < start + length; ++it)
    corrections += it->second;
  if (corrections) report.Notes.push_back("Paranoia corrections: " + std::to_string(corrections));
  // Only the count is needed; the text of the ranges is dropped.
  Ranges(recovered_, start, length, &count);
  if (count) report.Notes.push_back("Read errors recovered by reading again: " + Sectors(count));
  return report;
}
