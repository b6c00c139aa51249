/*
 * Turns track results into text: one line for each track, and one line counting the verdicts.
 */
#include "rip/verdict_text.h"

std::string VerdictLine(const RipTrackResult& track) {
  std::string line = "Track " + std::to_string(track.Number);
  line += track.Verdict == TrackVerdict::Failed ? " failed" : std::string(" ripped: ") + VerdictWord(track.Verdict);
  // The first reason follows an em dash and later ones a semicolon; a track without reasons ends
  // at its verdict word.
  for (size_t i = 0; i < track.Reasons.size(); ++i) line += (i ? "; " : " \u2014 ") + track.Reasons[i];
  return line;
}

std::string VerdictSummary(const std::vector<RipTrackResult>& tracks) {
  std::string summary = std::to_string(tracks.size()) + (tracks.size() == 1 ? " track:" : " tracks:");
  const char* separator = " ";
  for (TrackVerdict verdict : kTrackVerdicts) {
    size_t count = 0;
    for (const RipTrackResult& track : tracks) count += track.Verdict == verdict;
    // Verdicts that no track has are left out, so an empty list gives just "0 tracks:".
    if (!count) continue;
    summary += separator + std::to_string(count) + " " + VerdictWord(verdict);
    separator = ", ";
  }
  return summary;
}
