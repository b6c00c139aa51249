/*
 * Formats sub-channel gap results either as lines for the terminal or as one JSON object; both
 * walk the same track list in order. Duration turns sector counts into m:ss.ff at 75 sectors per
 * second.
 */
#include "cli/disc_gaps.h"

#include <cstdio>

#include "cli/json.h"

namespace {

// m:ss.ff of a length in sectors.
std::string Duration(int32_t sectors) {
  char text[32];
  // 75 sectors make a second and 4500 a minute: 13500 sectors give 3:00.00, and 100 sectors give
  // 0:01.25.
  std::snprintf(text, sizeof text, "%d:%02d.%02d", sectors / 4500, sectors / 75 % 60, sectors % 75);
  return text;
}

}  // namespace

std::string GapsText(const DiscGaps& gaps) {
  std::string out = std::string("Gaps (") + (gaps.Method == kGapsByReadCdQ ? "READ CD Q" : "READ SUB-CHANNEL") + ", " +
                    std::to_string(gaps.Commands) + " commands)\n";
  // The track 0 line appears only for a positive hidden length; zero leaves it out.
  if (gaps.HiddenSectors > 0)
    out += " 0  hidden track: " + std::to_string(gaps.HiddenSectors) + " sectors (" + Duration(gaps.HiddenSectors) +
           ") before track 1\n";
  for (const TrackGap& t : gaps.Tracks) {
    char line[96];
    // The pregap is INDEX 01 minus INDEX 00, so 150 sectors print as 0:02.00; snprintf cuts a line
    // longer than the 96-byte buffer.
    std::snprintf(line, sizeof line, "%2d  INDEX 00 %8d  INDEX 01 %8d  pregap %s", t.Number, t.Index0, t.Index1,
                  Duration(t.Index1 - t.Index0).c_str());
    out += line;
    // A track whose indexes were not found still prints them, followed by the marker.
    if (!t.Found) out += " (not found)";
    if (!t.Isrc.empty()) out += "  ISRC " + t.Isrc;
    if (t.PreEmphasis) out += "  pre-emphasis";
    out += "\n";
  }
  return out;
}

std::string GapsJson(const DiscGaps& gaps) {
  JsonArray tracks;
  for (const TrackGap& t : gaps.Tracks)
    tracks.AddRaw(JsonObject()
                      .Add("number", t.Number)
                      .Add("index0", t.Index0)
                      .Add("index1", t.Index1)
                      .AddBool("found", t.Found)
                      .Add("isrc", t.Isrc)
                      .AddBool("pre_emphasis", t.PreEmphasis)
                      .Text());
  // Unlike the text, the JSON always carries hidden_sectors, even when it is zero.
  return JsonObject()
      .Add("method", gaps.Method == kGapsByReadCdQ ? "read_cd_q" : "read_sub_channel")
      .Add("hidden_sectors", gaps.HiddenSectors)
      .AddRaw("tracks", tracks.Text())
      .Text();
}
