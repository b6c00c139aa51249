#include "rip/track_judgement.h"

#include <cstdio>

namespace {

std::string Hex8(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

TrackVerdict JudgeVerdict(const TrackChecks& c, std::vector<std::string>* reasons) {
  *reasons = c.Faults;
  const bool matched = c.ArAnswered && c.Ar.Status == ArStatus::Matched;
  const bool readsDiffer = c.HasTestCrc && c.TestCrc != c.CopyCrc;
  const std::string crcs = " (copy " + Hex8(c.CopyCrc) + ", test " + Hex8(c.TestCrc) + ")";
  // A copy the database confirms stands even when the other read was wrong.
  if (readsDiffer)
    reasons->push_back(matched ? "the test read differed; AccurateRip confirms the copy kept" + crcs
                               : "the two reads differ" + crcs);
  // The disc is in the database and nothing there is this track: a bad copy or an unknown pressing.
  const bool mismatched = c.ArAnswered && c.Ar.Status == ArStatus::NotMatched;
  if (mismatched) reasons->push_back("AccurateRip: " + DescribeArResult(c.Ar));
  const bool suspicious = !c.Faults.empty() || mismatched || (readsDiffer && !matched);
  for (const std::string& gap : c.NotCovered) reasons->push_back("not covered: " + gap);
  if (suspicious) return TrackVerdict::Suspicious;
  if (matched) return TrackVerdict::Accurate;
  if (c.HasTestCrc) return TrackVerdict::Consistent;
  if (reasons->empty()) reasons->push_back("read once; nothing to compare it with");
  return TrackVerdict::Unverified;
}
