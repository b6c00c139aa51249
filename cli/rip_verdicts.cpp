#include "cli/rip_verdicts.h"

#include <cstdio>

#include "cli/commands.h"
#include "cli/json.h"

namespace {

constexpr TrackVerdict kVerdicts[] = {TrackVerdict::Accurate, TrackVerdict::Consistent, TrackVerdict::Unverified,
                                      TrackVerdict::Suspicious, TrackVerdict::Failed};

std::string Hex8(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

std::string VerdictLine(const RipTrackResult& track) {
  std::string line = "Track " + std::to_string(track.Number);
  line += track.Verdict == TrackVerdict::Failed ? " failed" : std::string(" ripped: ") + VerdictWord(track.Verdict);
  for (size_t i = 0; i < track.Reasons.size(); ++i) line += (i ? "; " : " \u2014 ") + track.Reasons[i];
  return line;
}

std::string VerdictSummary(const std::vector<RipTrackResult>& tracks) {
  std::string summary = std::to_string(tracks.size()) + (tracks.size() == 1 ? " track:" : " tracks:");
  const char* separator = " ";
  for (TrackVerdict verdict : kVerdicts) {
    size_t count = 0;
    for (const RipTrackResult& track : tracks) count += track.Verdict == verdict;
    if (!count) continue;
    summary += separator + std::to_string(count) + " " + VerdictWord(verdict);
    separator = ", ";
  }
  return summary;
}

std::string VerdictsJson(const std::vector<RipTrackResult>& tracks) {
  JsonArray array;
  for (const RipTrackResult& track : tracks) {
    JsonArray reasons;
    for (const std::string& reason : track.Reasons) reasons.AddRaw(JsonQuote(reason));
    array.AddRaw(JsonObject()
                     .Add("number", track.Number)
                     .Add("file", track.File)
                     .Add("verdict", VerdictWord(track.Verdict))
                     .AddRaw("reasons", reasons.Text())
                     .Add("accuraterip", track.AccurateRip)
                     .Add("copy_crc", track.Verdict == TrackVerdict::Failed ? "" : Hex8(track.CopyCrc))
                     .Add("test_crc", track.HasTestCrc ? Hex8(track.TestCrc) : "")
                     .Text());
  }
  return array.Text();
}

int VerdictExit(const std::vector<RipTrackResult>& tracks) {
  int status = kExitOk;
  for (const RipTrackResult& track : tracks) {
    if (track.Verdict == TrackVerdict::Failed) return kExitFailed;
    if (track.Verdict == TrackVerdict::Suspicious) status = kExitSuspicious;
  }
  return status;
}
