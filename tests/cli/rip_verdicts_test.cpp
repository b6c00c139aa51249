// The rip command's verdict lines, summary, JSON records and exit status.
#include "cli/rip_verdicts.h"

#include <gtest/gtest.h>

namespace {

// Tests the rip command's per-track verdict line, the summary and exit status over a list of
// tracks, and the JSON records. Track builds a result named "0N Song.flac", with an empty name for
// number 0. It fixes the AccurateRip text and the copy CRC, so each test sets only the number, the
// verdict and the reasons.
RipTrackResult Track(int number, TrackVerdict verdict, std::vector<std::string> reasons = {}) {
  RipTrackResult track;
  track.Number = number;
  track.File = number ? "0" + std::to_string(number) + " Song.flac" : "";
  track.Verdict = verdict;
  track.Reasons = std::move(reasons);
  track.AccurateRip = "not asked";
  track.CopyCrc = 0x0001ABCD;
  return track;
}

TEST(RipVerdicts, LinesAndSummaries) {
  // Reasons follow an em dash and are joined by "; ". A track with no reasons gets no dash.
  EXPECT_EQ(VerdictLine(Track(3, TrackVerdict::Suspicious, {"3 sectors unreadable at 1:14.20-1:14.23"})),
            "Track 3 ripped: suspicious \u2014 3 sectors unreadable at 1:14.20-1:14.23");
  EXPECT_EQ(VerdictLine(Track(1, TrackVerdict::Accurate)), "Track 1 ripped: accurate");
  EXPECT_EQ(VerdictLine(Track(2, TrackVerdict::Suspicious, {"the two reads differ", "not covered: x"})),
            "Track 2 ripped: suspicious \u2014 the two reads differ; not covered: x");
  // A failed track reads "failed" without "ripped:".
  EXPECT_EQ(VerdictLine(Track(4, TrackVerdict::Failed, {"read error at 0:01.00"})),
            "Track 4 failed \u2014 read error at 0:01.00");

  // In these cases a suspicious track with none failed exits 3, any failed track exits 1, and
  // otherwise the exit is 0. The summary leaves out zero counts and says "track" for one.
  const struct {
    std::vector<TrackVerdict> verdicts;
    const char* summary;
    int exit;
  } cases[] = {
      {{TrackVerdict::Suspicious, TrackVerdict::Accurate, TrackVerdict::Consistent, TrackVerdict::Accurate},
       "4 tracks: 2 accurate, 1 consistent, 1 suspicious",
       3},
      {{TrackVerdict::Unverified}, "1 track: 1 unverified", 0},
      {{TrackVerdict::Accurate, TrackVerdict::Consistent, TrackVerdict::Unverified},
       "3 tracks: 1 accurate, 1 consistent, 1 unverified",
       0},
      {{TrackVerdict::Suspicious, TrackVerdict::Failed}, "2 tracks: 1 suspicious, 1 failed", 1},
  };
  for (const auto& c : cases) {
    std::vector<RipTrackResult> tracks;
    // Numbers run 1, 2, 3… because each takes the vector's size before its push.
    for (TrackVerdict verdict : c.verdicts) tracks.push_back(Track(int(tracks.size()) + 1, verdict));
    EXPECT_EQ(VerdictSummary(tracks), c.summary);
    EXPECT_EQ(VerdictExit(tracks), c.exit) << c.summary;
  }
}

TEST(RipVerdicts, JsonRecords) {
  RipTrackResult read = Track(3, TrackVerdict::Suspicious, {"say \"no\""});
  read.HasTestCrc = true;
  read.TestCrc = 0xDEADBEEF;
  // CRCs print as eight uppercase hex digits, and test_crc only when HasTestCrc is set. The failed
  // number-0 record prints an empty copy_crc even though CopyCrc is set.
  EXPECT_EQ(VerdictsJson({read, Track(0, TrackVerdict::Failed)}),
            "[{\"number\":3,\"file\":\"03 Song.flac\",\"verdict\":\"suspicious\",\"reasons\":[\"say \\\"no\\\"\"],"
            "\"accuraterip\":\"not asked\",\"copy_crc\":\"0001ABCD\",\"test_crc\":\"DEADBEEF\"},"
            "{\"number\":0,\"file\":\"\",\"verdict\":\"failed\",\"reasons\":[],\"accuraterip\":\"not asked\","
            "\"copy_crc\":\"\",\"test_crc\":\"\"}]");
}

}  // namespace
