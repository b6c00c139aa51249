/*
 * Turns per-track rip results into the JSON array and the exit status the rip command reports.
 * Both read the same RipTrackResult list, and neither changes it.
 */
#include "cli/rip_verdicts.h"

#include <cstdio>

#include "cli/commands.h"
#include "cli/json.h"

namespace {

std::string Hex8(uint32_t value) {
  char text[16];
  // Uppercase and zero-padded to eight digits: 0x1A2B gives 00001A2B.
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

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
    // A failure returns at once, even after a suspicious track; an empty list gives 0.
    if (track.Verdict == TrackVerdict::Failed) return kExitFailed;
    if (track.Verdict == TrackVerdict::Suspicious) status = kExitSuspicious;
  }
  return status;
}
