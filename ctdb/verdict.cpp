/*
 * Entries' confidences are summed: Total over the records that can be compared, Matching over
 * those whose checksum equals the copy's. DescribeCtdbResult turns the pair into a phrase, with
 * the plural chosen by Submissions.
 */
#include "ctdb/verdict.h"

namespace {

std::string Submissions(int count) { return std::to_string(count) + (count == 1 ? " submission" : " submissions"); }

}  // namespace

CtdbResult JudgeCtdbTrack(const std::vector<CtdbEntry>& entries, size_t audioTracks, size_t index, uint32_t crc) {
  CtdbResult result;
  for (const CtdbEntry& entry : entries) {
    // For confidences 5 (same CRC) and 3 (another CRC), the result is Matching 5 and Total 8,
    // described as "verified by CTDB, 5 submissions".
    if (entry.TrackCrcs.size() != audioTracks || index >= audioTracks || entry.TrackCrcs[index] == 0) continue;
    result.Total += entry.Confidence;
    if (entry.TrackCrcs[index] == crc) result.Matching += entry.Confidence;
  }
  return result;
}

CtdbResult JudgeCtdbDisc(const std::vector<CtdbEntry>& entries, uint32_t crc) {
  CtdbResult result;
  for (const CtdbEntry& entry : entries) {
    // Unlike the track judgement, every entry counts here, since each carries a disc checksum.
    result.Total += entry.Confidence;
    if (entry.DiscCrc == crc) result.Matching += entry.Confidence;
  }
  return result;
}

std::string DescribeCtdbResult(const CtdbResult& result) {
  if (result.Matched()) return "verified by CTDB, " + Submissions(result.Matching);
  if (result.Compared()) return "not matched by CTDB (" + Submissions(result.Total) + ")";
  return "not compared";
}
